#pragma once
// Turns frames of the emulated text screen into the bytes that bring a
// terminal from the last frame to the next: rows whose cells are as before
// are passed over at once, a band of rows that moved (a scrolled list) is
// moved by the terminal where it can, and every other row that looks
// different gets its cheapest update; then the cursor.
#include <array>
#include <string>

#include "platform/display.h"
#include "platform/rendition.h"
#include "platform/row_shift.h"
#include "platform/row_update.h"
#include "platform/text_memory.h"

namespace keytune {

struct TerminalCaps {
  bool utf8 = true;              // glyphs as Unicode; otherwise ASCII and DEC line drawing
  int colours = 16;              // 16 or more, 8 (bright as bold), or fewer: no colour, as a monochrome display
  bool bce = true;               // erasing fills with the current background
  bool erase_characters = true;  // the terminal has ECH
  bool scroll_region = true;     // it has a scroll region and scrolls it a line at a time (csr, ind, ri)
  bool scroll_by_count = true;   // and by several lines at once (indn, rin)
};

class ScreenWriter {
 public:
  explicit ScreenWriter(TerminalCaps caps);

  // The bytes from the last frame sent to this one, ending with the cursor at
  // the given 0-based cell (clamped to the screen); they stay valid until the
  // next call. The first frame, and the first after invalidate(), resets the
  // pen, clears the terminal and paints everything. Between frames the
  // terminal keeps the pen of the last one.
  const std::string& render(const TextMemory& cells, int cursor_column, int cursor_row,
                            Display display = Display::COLOUR);

  // Forgets what the terminal shows, after something else wrote to it.
  void invalidate();

 private:
  void repaint_start();
  void scroll(const RowShift& shift);
  void draw_row(const TextMemory& cells, int row, Display display);

  // How a cell's byte is drawn, whatever its attribute.
  struct GlyphDrawing {
    std::uint16_t glyph;
    std::string_view text;
    Charset charset;
  };

  TerminalCaps caps_;
  std::array<GlyphDrawing, 256> glyphs_;
  std::array<std::array<Rendition, 256>, 2> renditions_;  // by display, then attribute
  bool valid_ = false;
  TextMemory presented_{};  // the cells of the rows known to be shown
  KnownRows known_{};       // rows whose appearances are those of the presented cells
  Display presented_display_ = Display::COLOUR;
  std::array<Appearance, SCREEN_CELLS> shown_{};
  std::array<CellDrawing, SCREEN_CELLS> wanted_{};
  TerminalState state_;
  RowUpdater rows_;
  std::string out_;
};

}  // namespace keytune
