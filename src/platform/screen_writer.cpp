/*
 * Turns each frame into terminal bytes by comparing it with a model of the screen. Lookup tables
 * built once map cell bytes to glyph drawings and attribute bytes to renditions, and draw_row
 * fills wanted_ from them for rows whose cells changed or are unknown. presented_ and known_ hold
 * each row's last sent cells, and shown_ holds the appearance on screen; a scroll moves all three.
 * rows_ writes each changed row, with state_ tracking pen, character set and cursor across rows
 * and frames.
 */
#include "platform/screen_writer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/glyph_fallback.h"

namespace keytune {
namespace {

// Printable ASCII from the space on, so a fallback character c sits at offset c - ' ' ('A' at 33);
// views into this literal never dangle.
constexpr std::string_view PRINTABLE =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
// Set on glyphs from the line-drawing set, so a plain 'q' (0x71) and a line-drawing one (0x171)
// compare unequal.
constexpr std::uint16_t LINE_DRAWING_GLYPH = 0x100;
constexpr std::string_view REPAINT = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view RESET_SCROLL_REGION = "\x1b[r";
constexpr std::string_view REVERSE_INDEX = "\x1bM";
// A shift pays only when it spares several rows, and a frame that differs in
// fewer rows than that plus the one the shift leaves blank cannot have one.
constexpr int LEAST_ROWS_FOR_A_SHIFT = 3;

// An 80-cell view of one row of any per-cell array; row 2 covers cells 160 to 239.
template <typename Cells>
auto row_of(Cells& cells, int row) {
  return std::span(cells).subspan(row * SCREEN_COLUMNS).template first<SCREEN_COLUMNS>();
}

// None when the row already looks right, though its cell bytes changed.
std::optional<int> first_change(RowDrawings wanted, std::span<const Appearance, SCREEN_COLUMNS> shown) {
  for (int column = 0; column < SCREEN_COLUMNS; ++column) {
    if (wanted[column].appearance != shown[column]) return column;
  }
  return std::nullopt;
}

int display_index(Display display) { return display == Display::MONOCHROME ? 1 : 0; }

}  // namespace

// Precomputes how each of the 256 bytes draws as a character, and what rendition it gives as an
// attribute on either display.
ScreenWriter::ScreenWriter(TerminalCaps caps) : caps_(caps) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto character = static_cast<std::uint8_t>(byte);
    if (caps_.utf8) {
      const std::uint16_t glyph = byte == 0 ? BLANK_GLYPH : character;
      glyphs_[byte] = {glyph, cp437_to_utf8(character), glyph == BLANK_GLYPH ? Charset::EITHER : Charset::ASCII};
    } else {
      const FallbackGlyph fallback = fallback_glyph(character);
      const auto glyph =
          static_cast<std::uint16_t>(fallback.character | (fallback.line_drawing ? LINE_DRAWING_GLYPH : 0));
      const Charset charset = fallback.line_drawing  ? Charset::LINE_DRAWING
                              : glyph == BLANK_GLYPH ? Charset::EITHER
                                                     : Charset::ASCII;
      // The fallback character must lie between space and tilde for this offset to fall inside
      // PRINTABLE.
      glyphs_[byte] = {glyph, PRINTABLE.substr(fallback.character - ' ', 1), charset};
    }
    renditions_[display_index(Display::COLOUR)][byte] = rendition_of(character, caps_.colours);
    renditions_[display_index(Display::MONOCHROME)][byte] = rendition_of(character, 0);
  }
}

void ScreenWriter::invalidate() { valid_ = false; }

// Makes the model match a cleared screen: default blanks everywhere, cursor home, default pen and
// no row known, so each row is checked this frame.
void ScreenWriter::repaint_start() {
  out_ = REPAINT;
  shown_.fill({BLANK_GLYPH, Rendition{}});
  known_.fill(false);
  state_ = {Rendition{}, false, CellPosition{0, 0}};
  valid_ = true;
}

// The rows a scroll brings in come up blank in the pen's background, right
// of the screen too on a wider terminal: with the default pen that part
// stays as blank as the clear left it.
void ScreenWriter::scroll(const RowShift& shift) {
  out_ += sgr_change(state_.pen, Rendition{});
  state_.pen = Rendition{};
  // Scroll region in 1-based rows: top 2 and bottom 10 give ESC[3;11r.
  out_ += "\x1b[";
  out_ += std::to_string(shift.top + 1);
  out_ += ';';
  out_ += std::to_string(shift.bottom + 1);
  out_ += 'r';
  const int count = std::abs(shift.distance);
  if (caps_.scroll_by_count) {
    out_ += "\x1b[";
    // A count of 1 is left out as the default; 3 lines up gives ESC[3S.
    if (count > 1) out_ += std::to_string(count);
    out_ += shift.distance > 0 ? 'S' : 'T';
  } else {
    // A line feed at the bottom of the region scrolls it up, a reverse
    // index at its top down.
    out_ += cursor_motion(std::nullopt, {0, shift.distance > 0 ? shift.bottom : shift.top});
    for (int line = 0; line < count; ++line) out_ += shift.distance > 0 ? "\n" : REVERSE_INDEX;
  }
  out_ += RESET_SCROLL_REGION;
  // Setting the region homes the cursor on most terminals, but not all.
  state_.cursor = std::nullopt;
  // Vacated rows become default blanks in shown_, as on screen, and unknown in known_, so render
  // checks them again.
  shift_rows(std::span(shown_), shift, Appearance{BLANK_GLYPH, Rendition{}});
  shift_rows(std::span(presented_), shift, std::uint16_t{0});
  shift_rows(std::span(known_), shift, false);
}

void ScreenWriter::draw_row(const TextMemory& cells, int row, Display display) {
  const std::array<Rendition, 256>& renditions = renditions_[display_index(display)];
  for (int index = row * SCREEN_COLUMNS; index < (row + 1) * SCREEN_COLUMNS; ++index) {
    const GlyphDrawing& glyph = glyphs_[cell_character(cells[index])];
    // Field by field: a drawing built whole first costs a stall per cell.
    CellDrawing& drawing = wanted_[index];
    drawing.appearance.glyph = glyph.glyph;
    drawing.appearance.rendition = renditions[cell_attribute(cells[index])];
    drawing.text = glyph.text;
    drawing.charset = glyph.charset;
  }
}

const std::string& ScreenWriter::render(const TextMemory& cells, int cursor_column, int cursor_row, Display display) {
  out_.clear();
  if (!valid_) repaint_start();
  // The same cells look different on the other display, so a switch forgets every row.
  if (display != presented_display_) {
    known_.fill(false);
    presented_display_ = display;
  }

  std::array<bool, SCREEN_ROWS> differs{};
  int differing = 0;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    differs[row] = !known_[row] || !same_row(presented_, row, cells, row);
    differing += differs[row] ? 1 : 0;
  }
  const bool any_known = std::find(known_.begin(), known_.end(), true) != known_.end();
  // Sought only where the terminal has scroll regions, some row's content is known and enough rows
  // differ for a shift to pay.
  if (caps_.scroll_region && any_known && differing >= LEAST_ROWS_FOR_A_SHIFT) {
    if (const std::optional<RowShift> shift = find_row_shift(presented_, known_, cells)) {
      scroll(*shift);
      for (int row = shift->top; row <= shift->bottom; ++row) {
        // presented_ and known_ moved with the scroll, so only rows inside the region need
        // rechecking.
        differs[row] = !known_[row] || !same_row(presented_, row, cells, row);
      }
    }
  }

  std::array<std::optional<int>, SCREEN_ROWS> first_changes;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    if (!differs[row]) continue;
    draw_row(cells, row, display);
    // Against shown_, a row with new bytes but the same look yields no change.
    first_changes[row] = first_change(row_of(wanted_, row), row_of(shown_, row));
    // Drawn below when it shows a change, already right when not.
    std::ranges::copy(row_of(cells, row), row_of(presented_, row).begin());
    known_[row] = true;
  }

  const CellPosition cursor{std::clamp(cursor_column, 0, SCREEN_COLUMNS - 1),
                            std::clamp(cursor_row, 0, SCREEN_ROWS - 1)};
  const Erasing erasing = !caps_.erase_characters ? Erasing::NONE
                          : caps_.bce             ? Erasing::ANY_BACKGROUND
                                                  : Erasing::DEFAULT_BACKGROUND;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    if (!first_changes[row]) continue;
    // The next changed row's first cell and rendition tell the updater where output goes on; after
    // the last row it is the final cursor.
    int next_row = row + 1;
    while (next_row < SCREEN_ROWS && !first_changes[next_row]) ++next_row;
    NextStop next{cursor, std::nullopt};
    if (next_row < SCREEN_ROWS) {
      const CellPosition first{*first_changes[next_row], next_row};
      next = {first, wanted_[first.row * SCREEN_COLUMNS + first.column].appearance.rendition};
    }
    rows_.update(row, row_of(std::as_const(wanted_), row), row_of(shown_, row), state_, erasing, next, out_);
  }
  // The frame ends in the ASCII set, so the next one starts with line drawing off.
  if (state_.line_drawing) {
    out_ += LEAVE_LINE_DRAWING;
    state_.line_drawing = false;
  }
  out_ += cursor_motion(state_.cursor, cursor);
  state_.cursor = cursor;
  return out_;
}

}  // namespace keytune
