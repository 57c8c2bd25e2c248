/*
 * Wraps libvterm so a test can feed a program's output in and read the screen back as plain glyphs
 * and DOS colour numbers. The constructor ties libvterm's output and property callbacks to the
 * object's own `reply_` and `cursor_visible_` members, so the object must stay where it was built;
 * copying is deleted. `feed` drives the emulator, and `cell` turns one libvterm cell into a
 * `ScreenCell`. `row_text` and `dump` are built on `cell` and `cursor`.
 */
#include "e2e/emulated_screen.h"

#include <vterm.h>

#include <sstream>
#include <utility>

namespace keytune::e2e {

namespace {

// The glyph libvterm keeps in the right half of a double-width character.
constexpr std::uint32_t WIDE_CONTINUATION = 0xFFFFFFFF;

// A default colour stays DEFAULT_COLOUR, and RGB or palette colours above 15 become OTHER_COLOUR.
// For the rest, bits 1 and 3 stay in place while bits 0 and 2 swap: ANSI 1 gives 0|4|0 = 4, and
// ANSI 12 gives 8|0|1 = 9.
int dos_colour(const VTermColor& colour, bool is_default) {
  if (is_default) return DEFAULT_COLOUR;
  if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return OTHER_COLOUR;
  // ANSI numbers red 1 and blue 4, DOS the other way round.
  const int ansi = colour.indexed.idx;
  return (ansi & 0b1010) | (ansi & 1) << 2 | (ansi >> 2 & 1);
}

// Standard UTF-8 encoding picked by code point range, for example 0x2500 gives E2 94 80. Nothing
// checks for surrogates or values above 0x10FFFF.
void append_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Valid only for 0-15 or the two sentinels; 10 gives 'A'.
char colour_digit(int colour) {
  if (colour == DEFAULT_COLOUR) return 'd';
  if (colour == OTHER_COLOUR) return '?';
  return "0123456789ABCDEF"[colour];
}

// Background first, then foreground, for example background 1, foreground 15, bold gives "1Fb".
std::string attribute_token(const ScreenCell& cell) {
  std::string token{colour_digit(cell.background), colour_digit(cell.foreground)};
  if (cell.reverse) token += 'r';
  if (cell.bold) token += 'b';
  return token;
}

// The data pointer is the screen's `cursor_visible_` member. The non-zero return tells libvterm
// the property was handled.
int on_settermprop(VTermProp prop, VTermValue* value, void* cursor_visible) {
  if (prop == VTERM_PROP_CURSORVISIBLE) *static_cast<bool*>(cursor_visible) = value->boolean != 0;
  return 1;
}

// The data pointer is `&reply_`, so the EmulatedScreen must outlive the vterm and must not be
// copied.
void on_output(const char* bytes, std::size_t length, void* reply) {
  (*static_cast<std::function<void(std::string_view)>*>(reply))(std::string_view(bytes, length));
}

const VTermScreenCallbacks SCREEN_CALLBACKS{.damage = nullptr,
                                            .moverect = nullptr,
                                            .movecursor = nullptr,
                                            .settermprop = on_settermprop,
                                            .bell = nullptr,
                                            .resize = nullptr,
                                            .sb_pushline = nullptr,
                                            .sb_popline = nullptr};

}  // namespace

// Reverse swaps the two colours, so foreground 15, background 1 and reverse gives 0xF1.
std::optional<std::uint8_t> ScreenCell::attribute() const {
  if (foreground < 0 || background < 0) return std::nullopt;
  const int shown_foreground = reverse ? background : foreground;
  const int shown_background = reverse ? foreground : background;
  return static_cast<std::uint8_t>(shown_background << 4 | shown_foreground);
}

// `screen_` is taken from `vterm_`, which works because the header declares `vterm_` before
// `screen_`. Note that libvterm takes rows before columns.
EmulatedScreen::EmulatedScreen(int columns, int rows, std::function<void(std::string_view)> reply)
    : vterm_(vterm_new(rows, columns)),
      screen_(vterm_obtain_screen(vterm_)),
      reply_(std::move(reply)),
      columns_(columns),
      rows_(rows) {
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, on_output, &reply_);
  vterm_screen_set_callbacks(screen_, &SCREEN_CALLBACKS, &cursor_visible_);
  // As xterm: programs may draw on the alternate screen and give the
  // shell's screen back at their end.
  vterm_screen_enable_altscreen(screen_, 1);
  // The hard reset comes after the callbacks and the alternate screen are set up, so they apply to
  // the starting state.
  vterm_screen_reset(screen_, 1);
}

// `screen_` belongs to `vterm_` and is freed with it.
EmulatedScreen::~EmulatedScreen() { vterm_free(vterm_); }

void EmulatedScreen::feed(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

// Only the size changes; the cells libvterm keeps are not cleared here.
void EmulatedScreen::resize(int columns, int rows) {
  vterm_set_size(vterm_, rows, columns);
  columns_ = columns;
  rows_ = rows;
}

ScreenCell EmulatedScreen::cell(int column, int row) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, VTermPos{.row = row, .col = column}, &raw);
  ScreenCell cell;
  // A never-written cell reads as a space. A wide character's right half keeps an empty glyph, so
  // row_text still shows the wide glyph only once.
  if (raw.chars[0] == 0) {
    cell.glyph = " ";
  } else if (raw.chars[0] != WIDE_CONTINUATION) {
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i) {
      append_utf8(cell.glyph, raw.chars[i]);
    }
  }
  cell.foreground = dos_colour(raw.fg, VTERM_COLOR_IS_DEFAULT_FG(&raw.fg));
  cell.background = dos_colour(raw.bg, VTERM_COLOR_IS_DEFAULT_BG(&raw.bg));
  cell.bold = raw.attrs.bold != 0;
  cell.reverse = raw.attrs.reverse != 0;
  // A bold low colour shows bright, as xterm draws it. (libvterm's own
  // option for this keeps the colour bright after bold is switched off.)
  if (cell.bold && cell.foreground >= 0 && cell.foreground < 8) cell.foreground += 8;
  return cell;
}

std::string EmulatedScreen::row_text(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) text += cell(column, row).glyph;
  return text;
}

// Read from libvterm's state layer, which holds the cursor position.
CellPosition EmulatedScreen::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return CellPosition{.column = position.col, .row = position.row};
}

std::string EmulatedScreen::dump() const {
  std::ostringstream out;
  const CellPosition at = cursor();
  out << "screen " << columns_ << "x" << rows_ << ", cursor at column " << at.column << " row " << at.row
      << (cursor_visible_ ? " (visible)" : " (hidden)") << "\n";
  // Rows below 10 get a leading space so the bars line up.
  for (int row = 0; row < rows_; ++row) {
    out << (row < 10 ? " " : "") << row << " |" << row_text(row) << "|\n";
  }
  out << "attributes as runs of background, foreground (d default, ? other), r reverse, b bold:\n";
  for (int row = 0; row < rows_; ++row) {
    out << (row < 10 ? " " : "") << row << " |";
    std::string run;
    int length = 0;
    // The extra pass at column == columns_ uses an empty token to flush the last run. The starting
    // empty run has length 0 and is never printed, so a blank 80-column row prints " dd x80".
    for (int column = 0; column <= columns_; ++column) {
      const std::string token = column < columns_ ? attribute_token(cell(column, row)) : "";
      if (token == run) {
        ++length;
        continue;
      }
      if (length > 0) out << " " << run << " x" << length;
      run = token;
      length = 1;
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace keytune::e2e
