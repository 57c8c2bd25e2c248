#pragma once
// The one-line text field. Its text lives in the screen cells themselves:
// edits move characters between the cells and Enter reads them back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keytune {

inline constexpr std::uint16_t LINE_EDIT_MAX_WIDTH = 63;

struct LineEditState {
  bool insert_mode = true;  // typing inserts, or else overwrites; back to inserting after every edit
};

// Edits a field of width cells (1-63) where the last screen_print ended,
// plus one blank cell after it. A pre-filled text (none when empty) is
// shown in COLOUR_EDIT_DEFAULT until the first key: a typed character
// replaces it, any other key makes it ordinary text. Returns the text
// without trailing blanks, at most 63 characters, or none on Esc.
std::optional<std::string> line_edit(std::string_view prefilled, std::uint16_t width);

}  // namespace keytune
