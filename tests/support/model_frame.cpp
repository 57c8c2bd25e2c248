/*
 * Compares what the model terminal shows with what a frame should look like under given
 * capabilities, and guards the cells around the 80x25 area. Glyphs come from the CP437 table on
 * UTF-8 terminals and from the fallback table elsewhere; renditions come from the attribute and
 * the colour capability. The marks are drawn through the model's own input, so they pass through
 * the same parsing as the writer's output.
 */
#include "support/model_frame.h"

#include <array>
#include <sstream>
#include <string_view>

#include "platform/cp437.h"
#include "platform/glyph_fallback.h"

namespace keytune::testing {
namespace {

constexpr std::string_view OUTSIDE_MARK = "#";

std::string cursor_to(int column, int row) {
  // ANSI cursor position is 1-based and row first, so column 0, row 0 becomes ESC[1;1H.
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

std::string expected_glyph(std::uint8_t byte, const TerminalCaps& caps) {
  if (caps.utf8) return std::string(cp437_to_utf8(byte));
  const FallbackGlyph glyph = fallback_glyph(byte);
  // Fallback characters marked as line drawing are spelled through the terminal's line-drawing set
  // instead of as plain ASCII.
  return glyph.line_drawing ? line_drawing_glyph(glyph.character) : std::string(1, glyph.character);
}

std::string first_difference(const AnsiModel& model, const TextMemory& cells, const TerminalCaps& caps) {
  // Each byte and attribute once, not once per cell: the fuzz target compares
  // whole screens after every frame.
  std::array<std::string, 256> glyphs;
  std::array<Rendition, 256> renditions;
  // Tables built for all 256 bytes and attributes are then only indexed in the 2000-cell loop
  // below.
  for (int byte = 0; byte < 256; ++byte) {
    glyphs[byte] = expected_glyph(static_cast<std::uint8_t>(byte), caps);
    renditions[byte] = rendition_of(static_cast<std::uint8_t>(byte), caps.colours);
  }
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      const std::uint16_t cell = cells[row * SCREEN_COLUMNS + column];
      const ModelCell& shown = model.cell(column, row);
      if (shown.glyph != glyphs[cell_character(cell)] || shown.rendition != renditions[cell_attribute(cell)]) {
        std::ostringstream where;
        where << "cell " << column << "," << row << " (byte " << int{cell_character(cell)} << ", attribute "
              << int{cell_attribute(cell)} << ") shows '" << shown.glyph << "'";
        // Only the first difference is reported, with the byte and attribute that were expected
        // there.
        return where.str();
      }
    }
  }
  return {};
}

void mark_outside(AnsiModel& model, int columns, int rows) {
  const CellPosition cursor = model.cursor();
  for (int row = 0; row < rows; ++row) {
    // Rows of the screen get marks right of column 80 only; rows below it get marks across the
    // whole width. On a 100x30 terminal, rows 0-24 get 20 marks each and rows 25-29 get 100 each.
    const int first = row < SCREEN_ROWS ? SCREEN_COLUMNS : 0;
    std::string marks = cursor_to(first, row);
    for (int column = first; column < columns; ++column) marks += OUTSIDE_MARK;
    // On a terminal exactly 80 wide there is nothing right of the screen, and no cursor move is
    // sent for those rows.
    if (first < columns) model.feed(marks);
  }
  // The cursor is put back last, so that drawing the marks leaves the state the writer starts from
  // unchanged.
  model.feed(cursor_to(cursor.column, cursor.row));
}

bool outside_untouched(const AnsiModel& model, int columns, int rows, bool scrolls) {
  for (int row = 0; row < rows; ++row) {
    for (int column = row < SCREEN_ROWS ? SCREEN_COLUMNS : 0; column < columns; ++column) {
      const ModelCell& cell = model.cell(column, row);
      const bool blank = cell.glyph == " " && cell.rendition == Rendition{};
      // A blank cell in the default rendition stands in for a mark only on a scrolling terminal
      // and only on rows of the screen; rows below the screen must keep every mark.
      if (cell.glyph != OUTSIDE_MARK && !(scrolls && row < SCREEN_ROWS && blank)) return false;
    }
  }
  return true;
}

}  // namespace keytune::testing
