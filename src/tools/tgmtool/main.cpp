// tgmtool: the option files of Tonegram from the shell, beside KEYTUNE.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/tgmtool/commands.h"
#include "tools/tgmtool/output_style.h"

using namespace keytune::tgmtool;

int main(int argc, char** argv) {
  CLI::App app("Shows, checks, compares, exports and imports the option files of Tonegram that KEYTUNE edits:\n"
               "USERCFG.TGM (the global options) and the *.TGM file of each contest program.",
               "tgmtool");
  app.set_version_flag("--version", "tgmtool " KEYTUNE_VERSION " (KEYTUNE " KEYTUNE_VERSION ")");
  app.require_subcommand(1);
  app.footer("Exit status: 0 done, 1 findings (check) or differences (diff), 2 trouble.");

  std::vector<std::string> files;
  std::string first;
  std::string second;
  std::string json_file;
  std::string target;
  bool force = false;

  CLI::App* show = app.add_subcommand("show", "Every option of each file as KEYTUNE's screens word it, one per line");
  show->add_option("FILE", files, "USERCFG.TGM or a contest-program file")->required();

  CLI::App* check = app.add_subcommand(
      "check", "Values that KEYTUNE's editors would never store or that Tonegram cannot use, with the field's name, "
               "byte offset and value; exit status 1 when something is found");
  check->add_option("FILE", files, "USERCFG.TGM or a contest-program file")->required();

  CLI::App* diff = app.add_subcommand(
      "diff", "The options in which two files of the same kind differ; exit status 1 when they differ");
  diff->add_option("A", first, "The first file")->required();
  diff->add_option("B", second, "The second file")->required();

  CLI::App* json_export =
      app.add_subcommand("export", "The file as JSON on standard output, every byte of it: import gives it back");
  json_export->add_option("FILE", target, "USERCFG.TGM or a contest-program file")->required();

  CLI::App* json_import = app.add_subcommand(
      "import", "Writes the record that a JSON document of export describes; nothing when the JSON is wrong");
  json_import->add_option("JSON", json_file, "The JSON document; - reads standard input")->required();
  json_import->add_option("FILE", target, "The option file to write")->required();
  json_import->add_flag("--force", force, "Replace FILE when it exists");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, on standard output.
    if (error.get_exit_code() == 0) return app.exit(error);
    std::cerr << "tgmtool: " << error.what() << " (see tgmtool --help)\n";
    return EXIT_TROUBLE;
  }

  const Output output{std::cout, std::cerr, OutputStyle(colour_wanted())};
  try {
    if (show->parsed()) return show_command(files, output);
    if (check->parsed()) return check_command(files, output);
    if (diff->parsed()) return diff_command(first, second, output);
    if (json_export->parsed()) return export_command(target, output);
    return import_command(json_file, target, force, output);
  } catch (const std::exception& error) {
    output.error(error.what());
    return EXIT_TROUBLE;
  }
}
