/*
 * Collects the findings of one record. FindingList keeps the record's start address, so each check
 * that is given a field's address stores that field's byte offset along with its name, stored
 * value and problem. The checks outside, key and key_list add a finding only when a value fails.
 * record_findings on the variant hands over to the overload for the record it holds.
 */
#include "tools/tgmtool/findings.h"

#include <cstdio>

#include "keys/key_names.h"

namespace keytune::tgmtool {

std::string hex_word(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}

void FindingList::add(const void* field, std::string name, std::string value, std::string problem) {
  // The offset is the distance from start_, so the field must lie inside the record the list was
  // built from.
  const auto offset = static_cast<std::size_t>(static_cast<const std::byte*>(field) - start_);
  findings.push_back({offset, std::move(name), std::move(value), std::move(problem)});
}

void FindingList::outside(const void* field, const std::string& name, long value, long lowest, long highest,
                          std::optional<long> marker, std::string problem) {
  // Comparing with an empty optional is never true, so without a marker only the range counts. For
  // example, with value -1, range 0..1 and marker -1, nothing is added.
  if ((value >= lowest && value <= highest) || value == marker) return;
  add(field, name, std::to_string(value), std::move(problem));
}

void FindingList::key(const void* field, const std::string& name, KeyCode code, bool after599_allowed) {
  // KEY_AFTER599 is handled before the name lookup, so it is never also reported as a key without
  // a name.
  if (code == KEY_AFTER599) {
    if (!after599_allowed) add(field, name, hex_word(code), "<AFTER599> is no key; only an init sequence holds it");
    return;
  }
  if (!has_key_name(code)) add(field, name, hex_word(code), "a key code without a name");
}

void FindingList::key_list(const le_u16* keys, std::size_t capacity, const std::string& name, bool after599_allowed) {
  // The loop stops at the first KEY_NONE or at capacity, so words after the list's end are not
  // checked.
  for (std::size_t i = 0; i < capacity && keys[i] != KEY_NONE; ++i) {
    key(&keys[i], name + "[" + std::to_string(i) + "]", keys[i], after599_allowed);
  }
}

std::vector<Finding> record_findings(const OptionRecord& record) {
  return std::visit([](const auto& r) { return record_findings(r); }, record);
}

}  // namespace keytune::tgmtool
