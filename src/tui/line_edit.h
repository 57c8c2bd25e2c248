#pragma once
// The one-line text field. Its text lives in the screen cells themselves:
// edits move characters between the cells and Enter reads them back.
#include <array>
#include <cstdint>

namespace keytune {

inline constexpr std::uint16_t LINE_EDIT_MAX_WIDTH = 63;

struct LineEditState {
  std::uint16_t insert_mode = 1;  // 1: typing inserts, 0: typing overwrites; back to 1 after every edit
  std::array<char, LINE_EDIT_MAX_WIDTH + 1> result{};  // overwritten by the next line_edit
};

// Edits a field of width cells (1-63) where the last screen_print ended,
// plus one blank cell after it. A pre-filled text (none for null or empty)
// is shown in COLOUR_EDIT_DEFAULT until the first key: a typed character
// replaces it, any other key makes it ordinary text. Returns the text
// without trailing blanks, or null on Esc.
const char* line_edit(const char* prefilled, std::uint16_t width);

}  // namespace keytune
