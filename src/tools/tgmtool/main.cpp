// tgmtool: the option files of Tonegram from the shell, beside KEYTUNE.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/tgmtool/commands.h"
#include "tools/tgmtool/ending_signals.h"
#include "tools/tgmtool/output_style.h"

using namespace keytune::tgmtool;

namespace {

// An answer into a full disk must not look like a success.
int after_output(int status, const Output& output) {
  // A failed flush leaves the stream in a failed state, so a command that reported success still
  // ends with EXIT_TROUBLE when its output did not all reach standard output.
  if (std::cout.flush()) return status;
  output.error("standard output could not be written");
  return EXIT_TROUBLE;
}

int run(int argc, char** argv) {
  CLI::App app(
      "Shows, checks, compares, exports and imports the option files of Tonegram that KEYTUNE edits:\n"
      "USERCFG.TGM (the global options) and the *.TGM file of each contest program.",
      "tgmtool");
  app.set_version_flag("--version", "tgmtool " KEYTUNE_VERSION " (KEYTUNE " KEYTUNE_VERSION ")");
  // CLI11 takes a positive count as both the least and the most, so exactly one subcommand is
  // parsed, and the final else below can only be import.
  app.require_subcommand(1);
  app.footer(
      "USERCFG.TGM in any case holds the global options, every other *.TGM a contest program;\n"
      "for other names the size decides. Exit status 2: a file could not be read or written.");

  // show and check both fill files, and export and import both fill target. Only one subcommand
  // runs, so they never clash.
  std::vector<std::string> files;
  std::string first;
  std::string second;
  std::string json_file;
  std::string target;
  bool force = false;

  CLI::App* show = app.add_subcommand("show", "Every option of the files as KEYTUNE's screens word it, one per line");
  show->add_option("FILE", files, "USERCFG.TGM or a contest-program file")->required();
  show->footer("Example: tgmtool show USERCFG.TGM CT.TGM\nExit status: 0 shown, 2 a file could not be read.");

  CLI::App* check = app.add_subcommand(
      "check", "Values that KEYTUNE would never store or that Tonegram cannot use, by field, byte offset and value");
  check->add_option("FILE", files, "USERCFG.TGM or a contest-program file")->required();
  check->footer("Example: tgmtool check *.TGM\nExit status: 0 clean, 1 something found, 2 a file could not be read.");

  CLI::App* diff = app.add_subcommand("diff", "The options in which two files of the same kind differ");
  diff->add_option("A", first, "The first file")->required();
  diff->add_option("B", second, "The second file")->required();
  diff->footer("Example: tgmtool diff CT.TGM RTTY.TGM\nExit status: 0 equal, 1 different, 2 trouble.");

  CLI::App* json_export = app.add_subcommand("export", "The file as JSON on standard output, every byte of it");
  json_export->add_option("FILE", target, "USERCFG.TGM or a contest-program file")->required();
  json_export->footer(
      "Example: tgmtool export CT.TGM > ct.json\nExit status: 0 written, 2 the file could not be read.");

  CLI::App* json_import = app.add_subcommand(
      "import", "Writes the record a JSON document of export describes; nothing when the document is wrong");
  json_import->add_option("JSON", json_file, "The JSON document; - reads standard input")->required();
  json_import->add_option("FILE", target, "The option file to write")->required();
  json_import->add_flag("--force", force, "Replace FILE when it exists");
  json_import->footer("Example: tgmtool import ct.json CT.TGM --force\nExit status: 0 written, 2 nothing written.");

  remove_hidden_file_on_ending_signals();
  // Colour is decided once and the same style serves both streams.
  const Output output{std::cout, std::cerr, OutputStyle(colour_wanted())};
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, on standard output.
    if (error.get_exit_code() == 0) return after_output(app.exit(error), output);
    // Every other parse error goes to standard error with a pointer to --help and ends with
    // EXIT_TROUBLE, before any command runs.
    output.error(std::string(error.what()) + " (see tgmtool --help)");
    return EXIT_TROUBLE;
  }

  // The status starts as EXIT_TROUBLE, so a command that throws leaves that status after its
  // message.
  int status = EXIT_TROUBLE;
  try {
    if (show->parsed()) {
      status = show_command(files, output);
    } else if (check->parsed()) {
      status = check_command(files, output);
    } else if (diff->parsed()) {
      status = diff_command(first, second, output);
    } else if (json_export->parsed()) {
      status = export_command(target, output);
    } else {
      status = import_command(json_file, target, force, output);
    }
  } catch (const std::exception& error) {
    output.error(error.what());
  }
  return after_output(status, output);
}

}  // namespace

// What escapes the commands (memory, a stream gone) still ends with the
// trouble status and a line, not with an abort.
int main(int argc, char** argv) {
  // main catches again what escapes run, including throws that are not std::exception, so the
  // process ends with EXIT_TROUBLE and a line on standard error.
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "tgmtool: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "tgmtool: an unknown error\n";
  }
  return EXIT_TROUBLE;
}
