#include "platform/screen_writer.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "platform/cp437.h"
#include "platform/glyph_fallback.h"

namespace keytune {
namespace {

constexpr std::string_view PRINTABLE =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr std::uint16_t LINE_DRAWING_GLYPH = 0x100;
constexpr std::string_view REPAINT = "\x1b[0m\x1b[H\x1b[2J";

// The cells of one row of a whole screen.
template <typename Cells>
auto row_of(Cells& cells, int row) {
  return std::span(cells).subspan(row * SCREEN_COLUMNS).template first<SCREEN_COLUMNS>();
}

std::optional<int> first_change(RowDrawings wanted, std::span<const Appearance, SCREEN_COLUMNS> shown) {
  for (int column = 0; column < SCREEN_COLUMNS; ++column) {
    if (wanted[column].appearance != shown[column]) return column;
  }
  return std::nullopt;
}

// How a cell is drawn on a terminal with these capabilities.
CellDrawing cell_drawing(std::uint16_t cell, const TerminalCaps& caps) {
  const std::uint8_t byte = cell_character(cell);
  const Rendition rendition = rendition_of(cell_attribute(cell), caps.colours);
  if (caps.utf8) {
    const std::uint16_t glyph = byte == 0 ? BLANK_GLYPH : byte;
    return {{glyph, rendition}, cp437_to_utf8(byte), glyph == BLANK_GLYPH ? Charset::EITHER : Charset::ASCII};
  }
  const FallbackGlyph fallback = fallback_glyph(byte);
  const auto glyph = static_cast<std::uint16_t>(fallback.character | (fallback.line_drawing ? LINE_DRAWING_GLYPH : 0));
  const Charset charset = fallback.line_drawing  ? Charset::LINE_DRAWING
                          : glyph == BLANK_GLYPH ? Charset::EITHER
                                                 : Charset::ASCII;
  return {{glyph, rendition}, PRINTABLE.substr(fallback.character - ' ', 1), charset};
}

}  // namespace

ScreenWriter::ScreenWriter(TerminalCaps caps) : caps_(caps) {}

void ScreenWriter::invalidate() { valid_ = false; }

std::string ScreenWriter::render(const TextMemory& cells, int cursor_column, int cursor_row) {
  std::string out;
  if (!valid_) {
    out = REPAINT;
    shown_.fill({BLANK_GLYPH, Rendition{}});
    state_ = {Rendition{}, false, CellPosition{0, 0}};
    valid_ = true;
  }
  std::vector<CellDrawing> wanted(SCREEN_CELLS);
  std::transform(cells.begin(), cells.end(), wanted.begin(),
                 [&](std::uint16_t cell) { return cell_drawing(cell, caps_); });
  std::array<std::optional<int>, SCREEN_ROWS> first_changes;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    first_changes[row] = first_change(row_of(wanted, row), row_of(shown_, row));
  }

  const CellPosition cursor{std::clamp(cursor_column, 0, SCREEN_COLUMNS - 1),
                            std::clamp(cursor_row, 0, SCREEN_ROWS - 1)};
  const Erasing erasing = !caps_.erase_characters ? Erasing::NONE
                          : caps_.bce            ? Erasing::ANY_BACKGROUND
                                                 : Erasing::DEFAULT_BACKGROUND;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    if (!first_changes[row]) continue;
    int next_row = row + 1;
    while (next_row < SCREEN_ROWS && !first_changes[next_row]) ++next_row;
    NextStop next{cursor, std::nullopt};
    if (next_row < SCREEN_ROWS) {
      const CellPosition first{*first_changes[next_row], next_row};
      next = {first, wanted[first.row * SCREEN_COLUMNS + first.column].appearance.rendition};
    }
    update_row(row, row_of(wanted, row), row_of(shown_, row), state_, erasing, next, out);
  }
  if (state_.line_drawing) {
    out += LEAVE_LINE_DRAWING;
    state_.line_drawing = false;
  }
  out += cursor_motion(state_.cursor, cursor);
  state_.cursor = cursor;
  return out;
}

}  // namespace keytune
