/*
 * Wraps the file store's reads and writes so that each failure becomes an error box naming the
 * file, and callers get a plain true or false. A missing file and an unreadable one give the same
 * opening message; a short file gives the reading message. changed_since_read checks the file
 * stamp first and then the file's leading bytes against the record as read.
 */
#include "editors/record_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/file_store.h"
#include "tui/message_box.h"

namespace keytune {
namespace {

bool saved(WriteResult result, std::string_view file_name) {
  switch (result) {
    case WriteResult::written: return true;
    case WriteResult::cannot_create: error_box("Error creating file " + std::string(file_name) + "!"); return false;
    case WriteResult::cannot_write: error_box("Error writing file " + std::string(file_name) + "!"); return false;
  }
  // Reached only for a value outside the listed results, which counts as not saved.
  return false;
}

}  // namespace

bool load_global_options(GlobalOptions& destination) {
  switch (read_global_options(destination)) {
    case ReadResult::read: return true;
    case ReadResult::no_file:
    case ReadResult::unreadable:
      error_box(std::string("Error opening file ") + GLOBAL_OPTIONS_FILE + "!");
      return false;
    case ReadResult::too_short: error_box(std::string("Error reading file ") + GLOBAL_OPTIONS_FILE + "!"); return false;
  }
  return false;
}

bool load_contest_program(std::string_view file_name, ContestProgramConfig& destination) {
  const std::string name(file_name);
  switch (read_contest_program(file_name, destination)) {
    case ReadResult::read: return true;
    case ReadResult::no_file:
    case ReadResult::unreadable: error_box("Error opening file " + name + "!"); return false;
    case ReadResult::too_short:
      // "fle" is how users have always seen this message.
      error_box("Error reading fle " + name + "!");
      return false;
  }
  return false;
}

bool changed_since_read(std::string_view file_name, const std::optional<FileStamp>& stamp,
                        std::span<const std::byte> record_as_read) {
  const std::optional<FileStamp> now = file_stamp(file_name);
  // A stamp missing now, or one that differs from the stamp taken at reading, counts as changed
  // without opening the file.
  if (!now || now != stamp) return true;
  // Only as many bytes as the record held are compared.
  std::vector<std::byte> record(record_as_read.size());
  // Any result other than a full read counts as changed.
  if (read_file_prefix(file_name, record) != ReadResult::read) return true;
  return !std::ranges::equal(record, record_as_read);
}

bool overwrite_changed_file(std::string_view file_name) {
  // The default is No and Esc cancels, so only an explicit yes overwrites.
  return confirm_box(DefaultAnswer::NO, EscKey::CANCELS, "Confirm",
                     "File " + std::string(file_name) + " was changed by another program! Overwrite? [y/N] ") ==
         Answer::YES;
}

bool save_global_options(GlobalOptions& record) { return saved(write_global_options(record), GLOBAL_OPTIONS_FILE); }

bool save_contest_program(std::string_view file_name, ContestProgramConfig& record) {
  return saved(write_contest_program(file_name, record), file_name);
}

}  // namespace keytune
