#pragma once
// A row of UTF-8 text split into its characters, one glyph each.
#include <string>
#include <vector>

namespace keytune::testing {

inline std::vector<std::string> utf8_glyphs(const std::string& row) {
  std::vector<std::string> glyphs;
  for (std::size_t i = 0; i < row.size();) {
    const auto lead = static_cast<unsigned char>(row[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    glyphs.push_back(row.substr(i, length));
    i += length;
  }
  return glyphs;
}

}  // namespace keytune::testing
