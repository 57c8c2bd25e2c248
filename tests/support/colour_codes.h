#pragma once
// Finding colour in a terminal's input: the SGR codes that set a colour
// (30-49, 90-107, and 38/48 with their extended forms).
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace keytune::testing {

// The first SGR sequence that sets a colour, as sent; none if there is none.
inline std::optional<std::string> first_colour_code(std::string_view bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 2)) {
    const std::size_t end = bytes.find_first_not_of("0123456789;:", at + 2);
    if (end == std::string_view::npos || bytes[end] != 'm') continue;
    const std::string_view parameters = bytes.substr(at + 2, end - at - 2);
    for (std::size_t start = 0; start <= parameters.size();) {
      const std::size_t stop = std::min(parameters.find_first_of(";:", start), parameters.size());
      const std::string_view code = parameters.substr(start, stop - start);
      const int value = code.empty() ? 0 : std::stoi(std::string(code));
      if ((value >= 30 && value <= 49) || (value >= 90 && value <= 107)) {
        return std::string(bytes.substr(at, end + 1 - at));
      }
      start = stop + 1;
    }
  }
  return std::nullopt;
}

}  // namespace keytune::testing
