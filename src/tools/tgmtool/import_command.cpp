/*
 * Carries out import. It reads a JSON export within a size bound and turns it into a record. It
 * then checks that KEYTUNE reads the target's file name as the same record kind, and writes the
 * record's bytes from inside the target's folder. Each failure prints one message through
 * output.error and returns EXIT_TROUBLE. Without force an existing file is refused; with force it
 * is replaced.
 */
#include <cstddef>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "config/record_image.h"
#include "platform/dos_files.h"
#include "tools/tgmtool/commands.h"
#include "tools/tgmtool/file_in_folder.h"
#include "tools/tgmtool/json_import.h"
#include "tools/tgmtool/json_lines.h"
#include "tools/tgmtool/option_file.h"
#include "tools/tgmtool/record_fields.h"

namespace keytune::tgmtool {
namespace {

// An export is a few kilobytes. Anything much larger is no export, and
// reading it whole (a device, an endless pipe) could fill the memory.
constexpr std::size_t LARGEST_INPUT = std::size_t{1024} * 1024;

struct InputText {
  enum class Status { read, unreadable, too_large } status;
  std::string text;
};

InputText read_bounded(std::istream& in) {
  // The buffer holds one byte more than the bound, so an input of exactly 1 MiB (1048576 bytes)
  // still counts as read, while 1048577 counts as too large.
  std::string text(LARGEST_INPUT + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A short read sets eof and failbit, which is the normal end of input. Only bad counts as a read
  // error.
  if (in.bad()) return {InputText::Status::unreadable, {}};
  if (static_cast<std::size_t>(in.gcount()) > LARGEST_INPUT) return {InputText::Status::too_large, {}};
  text.resize(static_cast<std::size_t>(in.gcount()));
  return {InputText::Status::read, std::move(text)};
}

InputText read_text(const std::string& json_file) {
  // The stream library reports some read errors, such as a folder's, by
  // an exception.
  try {
    // "-" names standard input, as the message name above also shows.
    if (json_file == "-") return read_bounded(std::cin);
    // Binary mode passes the bytes on unchanged, with no newline translation on Windows.
    std::ifstream file(json_file, std::ios::binary);
    if (!file) return {InputText::Status::unreadable, {}};
    return read_bounded(file);
  } catch (const std::ios_base::failure&) {
    return {InputText::Status::unreadable, {}};
  }
}

std::string kind_text(RecordKind kind) {
  return kind == RecordKind::global_options ? "the global options (" + std::string(GLOBAL_OPTIONS_RECORD) + ")"
                                            : "a contest program (" + std::string(CONTEST_PROGRAM_RECORD) + ")";
}

// Where the record may go: a name that KEYTUNE reads as the same kind.
std::optional<std::string> target_problem(const std::string& file, RecordKind kind) {
  // Only the name part is checked; the folder part plays no role in the kind.
  const std::string name = split_path(file).name;
  const std::optional<RecordKind> named = kind_by_name(name);
  // For example, the global options written under a contest program's name would be refused here.
  if (named && *named != kind) {
    return file + ": KEYTUNE reads a file of this name as " + kind_text(*named) + ", and the document holds " +
           kind_text(kind);
  }
  // A name with an option-file extension that KEYTUNE does not list is refused. A name with any
  // other extension passes.
  if (!named && has_option_file_extension(name)) {
    return file + ": KEYTUNE lists no such name; a contest-program file is named with up to 8 characters and .TGM";
  }
  return std::nullopt;
}

}  // namespace

int import_command(const std::string& json_file, const std::string& file, bool force, const Output& output) {
  const std::string input_name = json_file == "-" ? "standard input" : json_file;
  const InputText input = read_text(json_file);
  if (input.status == InputText::Status::unreadable) {
    output.error(input_name + ": cannot be read");
    return EXIT_TROUBLE;
  }
  if (input.status == InputText::Status::too_large) {
    // LARGEST_INPUT / 1024 / 1024 is 1, so the message reads "over 1 MB".
    output.error(input_name + ": over " + std::to_string(LARGEST_INPUT / 1024 / 1024) + " MB, larger than any export");
    return EXIT_TROUBLE;
  }
  OptionRecord record;
  try {
    // JsonTextError covers text that does not parse. JsonFieldError carries a line and a field,
    // and an empty field is left out of the message.
    record = record_from_json(parse_lined_json(input.text));
  } catch (const JsonTextError& error) {
    output.error(input_name + ": " + error.what());
    return EXIT_TROUBLE;
  } catch (const JsonFieldError& error) {
    output.error(input_name + ":" + std::to_string(error.line) + ": " +
                 (error.field.empty() ? "" : error.field + ": ") + error.what());
    return EXIT_TROUBLE;
  }
  // The name is checked before any file is touched, so a refused target leaves the folder
  // unchanged.
  if (const std::optional<std::string> problem = target_problem(file, kind_of(record))) {
    output.error(*problem);
    return EXIT_TROUBLE;
  }

  std::optional<std::string> problem;
  // The callback runs with the folder as the current directory and gets only the name. It returns
  // nothing, so a failure is carried out through problem.
  const FolderAccess access = in_folder_of(file, [&](std::string_view name) {
    if (!force && file_exists(name)) {
      problem = file + ": exists; --force replaces it";
      return;
    }
    const WriteResult result = std::visit(
        [&](const auto& r) { return force ? replace_file(name, image_bytes(r)) : create_file(name, image_bytes(r)); },
        record);
    if (result == WriteResult::cannot_create) {
      problem = file + (force ? ": cannot be created or replaced" : ": cannot be created");
    } else if (result == WriteResult::cannot_write) {
      problem = file + ": cannot be written; nothing was changed";
    }
  });
  // When the folder cannot be entered the callback never ran, so this is the only problem set.
  if (access != FolderAccess::entered) problem = file + ": its folder cannot be entered";
  if (problem) {
    output.error(*problem);
    return EXIT_TROUBLE;
  }
  return EXIT_CLEAN;
}

}  // namespace keytune::tgmtool
