#pragma once
// Readable names for the cases of parameterised tests, built from what
// tells the cases apart: letters and digits are kept, every other run of
// characters becomes one underscore.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace keytune::testing {

inline std::string case_name(std::initializer_list<std::string_view> parts) {
  std::string name;
  for (const std::string_view part : parts) {
    for (const char c : part) {
      const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
      if (kept)
        name += c;
      else if (name.empty() || name.back() != '_')
        name += '_';
    }
    if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "none" : name;
}

// The keys of a case, one after the other.
inline std::string keys_name(const std::vector<std::string_view>& keys) {
  std::string joined;
  for (const std::string_view key : keys) joined += std::string(key) + " ";
  return case_name({joined});
}

}  // namespace keytune::testing
