#include "config/file_store.h"

#include "config/cw_table.h"
#include "config/record_image.h"
#include "platform/dos_files.h"
#include "tui/message_box.h"

namespace keytune {
namespace {

// The table is prepared in a copy so that a file that cannot even be
// created leaves the caller's record untouched; once the file is being
// written the caller's record carries the prepared table, written or not.
template <typename Record, typename SettingsOf>
int save_record(const char* file_name, Record& record, SettingsOf settings_of) {
  Record prepared = record;
  normalise_cw_table(settings_of(prepared));
  switch (replace_file(file_name, image_bytes(prepared))) {
    case WriteResult::written: record = prepared; return 0;
    case WriteResult::cannot_create: error_box("Error creating file %s!", file_name); return 1;
    case WriteResult::cannot_write:
      record = prepared;
      error_box("Error writing file %s!", file_name);
      return 1;
  }
  return 1;
}

}  // namespace

// A failed read leaves the destination as it was (read_file_prefix fills
// it only with a whole record).
int load_global_options(GlobalOptions& destination) {
  switch (read_file_prefix(GLOBAL_OPTIONS_FILE, image_bytes(destination))) {
    case ReadResult::read: return 0;
    case ReadResult::no_file:
    case ReadResult::unreadable: error_box("Error opening file %s!", GLOBAL_OPTIONS_FILE); return 1;
    case ReadResult::too_short: error_box("Error reading file %s!", GLOBAL_OPTIONS_FILE); return 1;
  }
  return 1;
}

int load_contest_program(const char* file_name, ContestProgramConfig& destination) {
  switch (read_file_prefix(file_name, image_bytes(destination))) {
    case ReadResult::read: return 0;
    case ReadResult::no_file:
    case ReadResult::unreadable: error_box("Error opening file %s!", file_name); return 1;
    case ReadResult::too_short:
      // "fle" is how users have always seen this message.
      error_box("Error reading fle %s!", file_name);
      return 1;
  }
  return 1;
}

int save_global_options(GlobalOptions& record) {
  return save_record(GLOBAL_OPTIONS_FILE, record, [](GlobalOptions& r) -> CwSettings& { return r.cw_settings; });
}

int save_contest_program(const char* file_name, ContestProgramConfig& record) {
  return save_record(file_name, record,
                     [](ContestProgramConfig& r) -> CwSettings& { return r.program_options.cw_settings; });
}

int global_options_changed(const GlobalOptions& a, const GlobalOptions& b) { return images_differ(a, b) ? 1 : 0; }

int contest_record_changed(const ContestProgramConfig& a, const ContestProgramConfig& b) {
  return images_differ(a, b) ? 1 : 0;
}

bool is_global_options_file(std::string_view name) { return same_ignoring_case(name, GLOBAL_OPTIONS_FILE); }

}  // namespace keytune
