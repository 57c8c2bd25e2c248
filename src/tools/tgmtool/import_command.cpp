#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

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

std::optional<std::string> read_text(const std::string& json_file) {
  // The stream library reports some read errors, such as a folder's, by
  // an exception.
  try {
    if (json_file == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream file(json_file, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text(std::istreambuf_iterator<char>(file), {});
    if (file.bad()) return std::nullopt;
    return text;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

std::string kind_text(RecordKind kind) {
  return kind == RecordKind::global_options ? "the global options (" + std::string(GLOBAL_OPTIONS_RECORD) + ")"
                                            : "a contest program (" + std::string(CONTEST_PROGRAM_RECORD) + ")";
}

// Where the record may go: a name that KEYTUNE reads as the same kind.
std::optional<std::string> target_problem(const std::string& file, RecordKind kind) {
  const std::string name = split_path(file).name;
  const std::optional<RecordKind> named = kind_by_name(name);
  if (named && *named != kind) {
    return file + ": KEYTUNE reads a file of this name as " + kind_text(*named) + ", and the document holds " +
           kind_text(kind);
  }
  if (!named && has_option_file_extension(name)) {
    return file + ": KEYTUNE lists no such name; a contest-program file is named with up to 8 characters and .TGM";
  }
  return std::nullopt;
}

}  // namespace

int import_command(const std::string& json_file, const std::string& file, bool force, const Output& output) {
  const std::optional<std::string> text = read_text(json_file);
  if (!text) {
    output.error(json_file + ": cannot be read");
    return EXIT_TROUBLE;
  }
  OptionRecord record;
  try {
    record = record_from_json(parse_lined_json(*text));
  } catch (const JsonTextError& error) {
    output.error(json_file + ": " + error.what());
    return EXIT_TROUBLE;
  } catch (const JsonFieldError& error) {
    output.error(json_file + ":" + std::to_string(error.line) + ": " + (error.field.empty() ? "" : error.field + ": ") +
                 error.what());
    return EXIT_TROUBLE;
  }
  if (const std::optional<std::string> problem = target_problem(file, kind_of(record))) {
    output.error(*problem);
    return EXIT_TROUBLE;
  }

  std::optional<std::string> problem;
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
  if (access != FolderAccess::entered) problem = file + ": its folder cannot be entered";
  if (problem) {
    output.error(*problem);
    return EXIT_TROUBLE;
  }
  return EXIT_CLEAN;
}

}  // namespace keytune::tgmtool
