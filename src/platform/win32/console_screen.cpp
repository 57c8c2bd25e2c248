/*
 * Draws the text memory on a console screen buffer: each cell's code page 437 byte becomes a
 * UTF-16 character through a table built once, and its DOS attribute becomes a console attribute.
 * show() compares each row with shown_, the frame written last, and writes each run of changed
 * rows in one call. show_size_message() clears shown_valid_, so the next show() writes every row.
 */
#include "platform/win32/console_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/size_message.h"

namespace keytune {
namespace {

// The UTF-16 character of each code page 437 glyph; every one of them lies
// in the Basic Multilingual Plane.
std::array<wchar_t, 256> make_glyphs() {
  std::array<wchar_t, 256> glyphs{};
  for (int byte = 0; byte < 256; ++byte) {
    const std::string_view utf8 = cp437_to_utf8(static_cast<std::uint8_t>(byte));
    const auto unit = [&](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
    // A one-byte sequence is its own code point, and longer ones drop their marker bits: 0xC3 0xA9
    // gives 0x03 << 6 | 0x29 = 0xE9.
    char32_t code_point = unit(0);
    if (utf8.size() == 2) code_point = (unit(0) & 0x1F) << 6 | (unit(1) & 0x3F);
    if (utf8.size() == 3) code_point = (unit(0) & 0x0F) << 12 | (unit(1) & 0x3F) << 6 | (unit(2) & 0x3F);
    glyphs[static_cast<std::size_t>(byte)] = static_cast<wchar_t>(code_point);
  }
  return glyphs;
}

const std::array<wchar_t, 256>& glyphs() {
  static const std::array<wchar_t, 256> table = make_glyphs();
  return table;
}

constexpr WORD GREY_ON_BLACK = 0x07;
constexpr WORD WHITE_ON_BLACK = 0x0F;
constexpr WORD BLACK_ON_GREY = 0x70;

bool same_row(const TextMemory& a, const TextMemory& b, int row) {
  const auto begin = static_cast<std::ptrdiff_t>(row) * SCREEN_COLUMNS;
  return std::equal(a.begin() + begin, a.begin() + begin + SCREEN_COLUMNS, b.begin() + begin);
}

}  // namespace

WORD console_attribute(std::uint8_t dos_attribute, bool colour) {
  if (colour) return dos_attribute;
  // The & 7 drops bit 7. Without colour, 0x1E (background 1, bit 3 set) becomes WHITE_ON_BLACK,
  // and 0x30 becomes BLACK_ON_GREY.
  const int background = dos_attribute >> 4 & 7;
  // Black and blue are the backgrounds screens are cleared in; every other
  // one marks a bar, a help bar or a field.
  if (background != 0 && background != 1) return BLACK_ON_GREY;
  return (dos_attribute & 0x08) != 0 ? WHITE_ON_BLACK : GREY_ON_BLACK;
}

ConsoleScreen::ConsoleScreen(HANDLE buffer, bool colour) : buffer_(buffer), colour_(colour) {}

void ConsoleScreen::show(const TextMemory& cells, int cursor_column, int cursor_row) {
  // Each run of changed rows goes to the console in one call.
  int row = 0;
  while (row < SCREEN_ROWS) {
    if (shown_valid_ && same_row(cells, shown_, row)) {
      ++row;
      continue;
    }
    // From a changed row, last runs over the changed rows after it. With rows 3, 4 and 7 changed,
    // two calls write rows 3-4 and row 7; with shown_valid_ false, one call writes every row.
    int last = row;
    while (last + 1 < SCREEN_ROWS && !(shown_valid_ && same_row(cells, shown_, last + 1))) ++last;
    write_rows(cells, row, last);
    row = last + 1;
  }
  shown_ = cells;
  shown_valid_ = true;
  const COORD cursor{static_cast<SHORT>(std::clamp(cursor_column, 0, SCREEN_COLUMNS - 1)),
                     static_cast<SHORT>(std::clamp(cursor_row, 0, SCREEN_ROWS - 1))};
  SetConsoleCursorPosition(buffer_, cursor);
}

void ConsoleScreen::write_rows(const TextMemory& cells, int first, int last) {
  const auto begin = static_cast<std::size_t>(first) * SCREEN_COLUMNS;
  const auto end = static_cast<std::size_t>(last + 1) * SCREEN_COLUMNS;
  for (std::size_t at = begin; at < end; ++at) {
    characters_[at].Char.UnicodeChar = glyphs()[cell_character(cells[at])];
    characters_[at].Attributes = console_attribute(cell_attribute(cells[at]), colour_);
  }
  SMALL_RECT area{0, static_cast<SHORT>(first), SCREEN_COLUMNS - 1, static_cast<SHORT>(last)};
  // The source begins at the run's first row in characters_ and is sized as the run, so exactly
  // the cells filled above reach rows first to last.
  WriteConsoleOutputW(buffer_, characters_.data() + begin, COORD{SCREEN_COLUMNS, static_cast<SHORT>(last - first + 1)},
                      COORD{0, 0}, &area);
}

void ConsoleScreen::show_size_message(int columns, int rows) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(buffer_, &info);
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD done = 0;
  FillConsoleOutputCharacterW(buffer_, L' ', cells, COORD{0, 0}, &done);
  FillConsoleOutputAttribute(buffer_, GREY_ON_BLACK, cells, COORD{0, 0}, &done);
  const std::string message = size_message(columns, rows);
  const std::wstring text(message.begin(), message.end());
  WriteConsoleOutputCharacterW(buffer_, text.data(), static_cast<DWORD>(text.size()), COORD{0, 0}, &done);
  // The cursor follows the text but stays in the window: 40 columns and a 60-character message put
  // it at column 39.
  const int end_of_text = std::min(static_cast<int>(text.size()), std::max(columns - 1, 0));
  SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(end_of_text), 0});
  shown_valid_ = false;
}

}  // namespace keytune
