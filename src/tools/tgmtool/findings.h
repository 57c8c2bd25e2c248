#pragma once
// What `check` finds in a record: values that KEYTUNE's editors would never
// store or that Tonegram cannot use, each with the field's name, its byte
// offset in the file and the value as stored.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "keys/key_code.h"
#include "tools/tgmtool/option_file.h"

namespace keytune::tgmtool {

struct Finding {
  std::size_t offset;
  std::string field;  // as export names it
  std::string value;  // as stored; texts in the record's code page 437
  std::string problem;
};

std::vector<Finding> record_findings(const GlobalOptions& options);
std::vector<Finding> record_findings(const ContestProgramConfig& program);
std::vector<Finding> record_findings(const OptionRecord& record);

// The findings of one record, each placed by the field's address.
class FindingList {
 public:
  template <typename Record>
  explicit FindingList(const Record& record) : start_(reinterpret_cast<const std::byte*>(&record)) {}

  void add(const void* field, std::string name, std::string value, std::string problem);

  // A number outside lowest..highest, unless it is the DEFAULT marker.
  void outside(const void* field, const std::string& name, long value, long lowest, long highest,
               std::optional<long> marker, std::string problem);
  // A key without a name, or the exchange after 599 where only an init
  // sequence may hold it.
  void key(const void* field, const std::string& name, KeyCode code, bool after599_allowed);
  // The keys of a key list up to its end.
  void key_list(const le_u16* keys, std::size_t capacity, const std::string& name, bool after599_allowed);

  std::vector<Finding> findings;

 private:
  const std::byte* start_;
};

std::string hex_word(std::uint16_t value);

void add_global_findings(const GlobalOptions& options, bool program_specific, const std::string& prefix,
                         FindingList& list);
void add_cw_findings(const CwSettings& settings, const std::string& prefix, FindingList& list);

}  // namespace keytune::tgmtool
