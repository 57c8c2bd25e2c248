/*
 * Connects the option records to their files. Reads hand the record's byte image to
 * read_file_prefix, and both writes go through write_record with an accessor that picks the
 * record's CwSettings. The change checks compare whole byte images.
 */
#include "config/file_store.h"

#include "config/cw_table.h"
#include "config/record_image.h"

namespace keytune {
namespace {

template <typename Record, typename SettingsOf>
WriteResult write_record(std::string_view file_name, Record& record, SettingsOf settings_of) {
  Record prepared = record;
  // settings_of must return a reference into its argument, as both lambdas below do, so that only
  // the copy is prepared.
  normalise_cw_table(settings_of(prepared));
  const WriteResult result = replace_file(file_name, image_bytes(prepared));
  if (result != WriteResult::cannot_create) record = prepared;
  return result;
}

}  // namespace

ReadResult read_global_options(GlobalOptions& destination) {
  return read_file_prefix(GLOBAL_OPTIONS_FILE, image_bytes(destination));
}

ReadResult read_contest_program(std::string_view file_name, ContestProgramConfig& destination) {
  return read_file_prefix(file_name, image_bytes(destination));
}

WriteResult write_global_options(GlobalOptions& record) {
  return write_record(GLOBAL_OPTIONS_FILE, record, [](GlobalOptions& r) -> CwSettings& { return r.cw_settings; });
}

WriteResult write_contest_program(std::string_view file_name, ContestProgramConfig& record) {
  return write_record(file_name, record,
                      [](ContestProgramConfig& r) -> CwSettings& { return r.program_options.cw_settings; });
}

bool global_options_changed(const GlobalOptions& a, const GlobalOptions& b) { return images_differ(a, b); }

bool contest_record_changed(const ContestProgramConfig& a, const ContestProgramConfig& b) {
  return images_differ(a, b);
}

bool is_global_options_file(std::string_view name) { return same_ignoring_case(name, GLOBAL_OPTIONS_FILE); }

}  // namespace keytune
