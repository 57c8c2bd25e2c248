/*
 * Parses a byte stream the way a terminal would and keeps a grid of cells, a cursor, a pen and a
 * scroll region, rejecting any byte outside a narrow set of sequences. feed walks the bytes, hands
 * each ESC to escape, which passes CSI sequences on to control_sequence, and hands every other
 * printable byte to text, which decodes one UTF-8 character into the cell under the cursor. Every
 * cursor move goes through move_to and every scroll through scroll_region, so a move off the
 * screen or a scroll of the whole screen throws UnexpectedOutput. Each handler returns the index
 * of the first byte it did not consume.
 */
#include "support/ansi_model.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace keytune::testing {
namespace {

constexpr char ESC = '\x1b';

// DEC special graphics for 0x5F-0x7E.
constexpr std::array<std::string_view, 32> LINE_DRAWING = {
    " ", "◆", "▒", "␉", "␌", "␍", "␊", "°", "±", "␤", "␋", "┘", "┐", "┌", "└", "┼",
    "⎺", "⎻", "─", "⎼", "⎽", "├", "┤", "┴", "┬", "│", "≤", "≥", "π", "≠", "£", "·",
};

// Reports the byte index and the input's length so a failing test can find the offending byte;
// being noreturn lets escape end on it without a return.
[[noreturn]] void reject(std::string_view what, std::string_view bytes, std::size_t at) {
  throw UnexpectedOutput(std::string(what) + " at byte " + std::to_string(at) + " of " + std::to_string(bytes.size()));
}

// The length of the UTF-8 sequence a lead byte starts, 0 if it starts none.
int sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, so they count as invalid,
  // as do the continuation bytes 0x80 to 0xBF.
  if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  // Lead bytes from 0xF5 up would encode beyond U+10FFFF, so they start nothing.
  if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::string line_drawing_glyph(char character) {
  // Only 0x5F to 0x7E have special glyphs: 'q' (0x71) gives index 0x12, the horizontal line, and
  // any other character stays itself.
  if (character < 0x5F || character > 0x7E) return std::string(1, character);
  return std::string(LINE_DRAWING[character - 0x5F]);
}

// region_bottom_ starts on the last row, so the first region is the whole screen; the cells start
// as spaces in the default rendition.
AnsiModel::AnsiModel(int columns, int rows, bool bce)
    : columns_(columns),
      rows_(rows),
      bce_(bce),
      cells_(static_cast<std::size_t>(columns * rows)),
      region_bottom_(rows - 1) {}

void AnsiModel::feed(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const char byte = bytes[at];
    switch (byte) {
      case ESC: at = escape(bytes, at); break;
      case '\r': cursor_.column = 0, ++at; break;
      case '\b':
        // Backspace may not lean on the terminal stopping at the left edge.
        if (cursor_.column == 0) reject("backspace in the first column", bytes, at);
        --cursor_.column, ++at;
        break;
      case '\n':
        // A line feed on the region's bottom scrolls the region up one row: with a region of rows
        // 2 to 20, a feed on row 20 scrolls, while one on row 10 just moves down.
        if (cursor_.row == region_bottom_) {
          scroll_region(1, bytes, at);
        } else {
          // Reached only on the last row below a narrower region, where the feed would have
          // nowhere to go; with a whole-screen region the branch above rejects it through
          // scroll_region instead.
          if (cursor_.row + 1 == rows_) reject("line feed on the bottom row scrolls", bytes, at);
          ++cursor_.row;
        }
        ++at;
        break;
      // Other control bytes also land here, and text rejects them.
      default: at = text(bytes, at);
    }
  }
}

std::size_t AnsiModel::escape(std::string_view bytes, std::size_t at) {
  // A sequence split across two feed calls is rejected rather than buffered.
  if (at + 1 >= bytes.size()) reject("cut-off escape sequence", bytes, at);
  if (bytes[at + 1] == '[') return control_sequence(bytes, at + 2);
  // Reverse index mirrors the line feed: at the region's top it scrolls the region down, elsewhere
  // it moves up through move_to, which throws on row 0.
  if (bytes[at + 1] == 'M') {
    if (cursor_.row == region_top_) {
      scroll_region(-1, bytes, at);
    } else {
      move_to(cursor_.column, cursor_.row - 1);
    }
    return at + 2;
  }
  // ESC ( 0 selects line drawing and ESC ( B plain ASCII; any other designation is rejected.
  if (bytes[at + 1] == '(' && at + 2 < bytes.size() && (bytes[at + 2] == '0' || bytes[at + 2] == 'B')) {
    line_drawing_ = bytes[at + 2] == '0';
    return at + 3;
  }
  reject("unexpected escape sequence", bytes, at);
}

std::size_t AnsiModel::control_sequence(std::string_view bytes, std::size_t at) {
  // Parameters start as one zero, so ESC [ H still has one parameter, and ESC [ 5 ; 10 H gives {5,
  // 10}. A private prefix such as '?' is taken as the final byte and rejected.
  std::vector<int> parameters{0};
  for (; at < bytes.size(); ++at) {
    const char byte = bytes[at];
    if (byte >= '0' && byte <= '9')
      parameters.back() = parameters.back() * 10 + (byte - '0');
    else if (byte == ';')
      parameters.push_back(0);
    else
      break;
  }
  if (at >= bytes.size()) reject("cut-off control sequence", bytes, at);
  // An absent or zero count or position means 1.
  const auto count = [&](std::size_t index) {
    // ESC [ A and ESC [ 0 A both move one row; only positive values count as given.
    return index < parameters.size() && parameters[index] > 0 ? parameters[index] : 1;
  };
  const char final_byte = bytes[at];
  // SGR takes any number of codes, CUP and DECSTBM two, every other sequence one.
  const std::size_t most_parameters = final_byte == 'm'                        ? parameters.size()
                                      : final_byte == 'H' || final_byte == 'r' ? 2
                                                                               : 1;
  if (parameters.size() > most_parameters) reject("more parameters than the sequence takes", bytes, at);
  switch (final_byte) {
    // CUP is one-based, row first: ESC [ 5 ; 10 H moves to column 9, row 4.
    case 'H': move_to(count(1) - 1, count(0) - 1); break;
    case 'A': move_to(cursor_.column, cursor_.row - count(0)); break;
    case 'B': move_to(cursor_.column, cursor_.row + count(0)); break;
    case 'C': move_to(cursor_.column + count(0), cursor_.row); break;
    case 'D': move_to(cursor_.column - count(0), cursor_.row); break;
    case 'G': move_to(count(0) - 1, cursor_.row); break;
    // ECH erases from the cursor without moving it, clipped at the right edge.
    case 'X': erase(cursor_.column, cursor_.row, count(0)); break;
    case 'J':
      // Only the whole-screen erase is accepted; a bare ESC [ J (parameter 0) fails as well.
      if (parameters[0] != 2) reject("an erase other than ED 2", bytes, at);
      for (int row = 0; row < rows_; ++row) erase(0, row, columns_);
      break;
    case 'm': select_graphic_rendition(parameters); break;
    case 'r': set_region(parameters, bytes, at); break;
    case 'S': scroll_region(count(0), bytes, at); break;
    case 'T': scroll_region(-count(0), bytes, at); break;
    default: reject("unexpected control sequence", bytes, at);
  }
  return at + 1;
}

std::size_t AnsiModel::text(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  const int length = sequence_length(lead);
  if (length == 0 || at + length > bytes.size()) reject("invalid UTF-8", bytes, at);
  // A multi-byte lead keeps its low bits: for length 3, 0x7F >> 3 = 0x0F, so the lead 0xE2
  // contributes 0x2.
  char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xC0) != 0x80) reject("invalid UTF-8", bytes, at);
    code_point = code_point << 6 | (next & 0x3F);
  }
  // C0 controls, DEL and the C1 range may not be written as text, so a stray control byte from
  // feed's default branch fails here.
  if (code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0)) reject("control character as text", bytes, at);
  const std::string_view glyph = bytes.substr(at, length);
  ModelCell& target = cells_[cursor_.row * columns_ + cursor_.column];
  // In line-drawing mode only single-byte characters are translated; a multi-byte character is
  // stored as sent.
  target.glyph = line_drawing_ && length == 1 ? line_drawing_glyph(glyph[0]) : std::string(glyph);
  target.rendition = pen_;
  // With autowrap off the cursor stays on the last column, and the next character overwrites that
  // same cell.
  if (cursor_.column + 1 < columns_) ++cursor_.column;
  return at + length;
}

// Codes apply in order, so ESC [ 0 ; 1 m resets and then sets bold; an empty SGR arrives as the
// single code 0 and resets. Colours are kept as their SGR codes, with 39 and 49 standing for the
// defaults.
void AnsiModel::select_graphic_rendition(const std::vector<int>& parameters) {
  for (const int code : parameters) {
    const auto in = [code](int low, int high) { return code >= low && code <= high; };
    if (code == 0)
      pen_ = Rendition{};
    else if (code == 1)
      pen_.bold = true;
    else if (code == 22)
      pen_.bold = false;
    else if (code == 5)
      pen_.blink = true;
    else if (code == 25)
      pen_.blink = false;
    else if (code == 7)
      pen_.reverse = true;
    else if (code == 27)
      pen_.reverse = false;
    else if (in(30, 37) || code == 39 || in(90, 97))
      pen_.foreground = static_cast<std::uint8_t>(code);
    else if (in(40, 47) || code == 49)
      pen_.background = static_cast<std::uint8_t>(code);
    else
      throw UnexpectedOutput("unexpected SGR " + std::to_string(code));
  }
}

void AnsiModel::erase(int column, int row, int count) {
  Rendition blank;
  // With bce the erased cells take the pen's colours but never its bold, blink or reverse.
  if (bce_) blank.foreground = pen_.foreground, blank.background = pen_.background;
  const int end = std::min(columns_, column + count);
  for (int at = column; at < end; ++at) cells_[row * columns_ + at] = {" ", blank};
}

// DECSTBM: no parameters for the whole screen; the cursor goes home.
void AnsiModel::set_region(const std::vector<int>& parameters, std::string_view bytes, std::size_t at) {
  // ESC [ r arrives as the single parameter 0 and means the whole screen; ESC [ 0 ; 0 r has two
  // parameters, gives top -1 and is rejected below.
  const bool whole = parameters.size() == 1 && parameters[0] == 0;
  if (!whole && parameters.size() != 2) reject("a scroll region needs its top and bottom", bytes, at);
  const int top = whole ? 0 : parameters[0] - 1;
  const int bottom = whole ? rows_ - 1 : parameters[1] - 1;
  // A region needs at least two rows, so ESC [ 5 ; 5 r is rejected.
  if (top < 0 || bottom >= rows_ || top >= bottom) reject("a scroll region off the screen or too small", bytes, at);
  region_top_ = top;
  region_bottom_ = bottom;
  cursor_ = {0, 0};
}

void AnsiModel::scroll_region(int count, std::string_view bytes, std::size_t at) {
  // Scrolling is allowed only inside a narrower region; this also catches a line feed on the last
  // row and a reverse index on the top row of a whole-screen region.
  if (whole_screen_region()) reject("a scroll of the whole screen", bytes, at);
  const int height = region_bottom_ - region_top_ + 1;
  // A count beyond the region's height just clears it: with a three-row region, SU 5 gives moved
  // 3, the move is empty, and every row is erased.
  const int moved = std::min(std::abs(count), height);
  const auto row = [&](int index) { return cells_.begin() + index * columns_; };
  if (count > 0) {
    // Rows are contiguous in cells_, so moving a range of cells moves whole rows, and the vacated
    // rows at the bottom are then blanked.
    std::move(row(region_top_ + moved), row(region_bottom_ + 1), row(region_top_));
    for (int index = region_bottom_ + 1 - moved; index <= region_bottom_; ++index) erase(0, index, columns_);
  } else {
    std::move_backward(row(region_top_), row(region_bottom_ + 1 - moved), row(region_bottom_ + 1));
    for (int index = region_top_; index < region_top_ + moved; ++index) erase(0, index, columns_);
  }
}

// The writer never leans on a terminal stopping the cursor at an edge.
void AnsiModel::move_to(int column, int row) {
  // Every relative or absolute move that leaves the screen fails rather than being clamped.
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) throw UnexpectedOutput("cursor off the screen");
  cursor_ = {column, row};
}

}  // namespace keytune::testing
