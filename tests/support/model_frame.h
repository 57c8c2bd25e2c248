#pragma once
// How the model terminal should look after the writer sent a frame: the
// glyph and rendition of every cell, and marks beside and below the 80x25
// screen that the writer must leave alone on a larger terminal.
#include <cstdint>
#include <string>

#include "platform/screen_writer.h"
#include "platform/text_memory.h"
#include "support/ansi_model.h"

namespace keytune::testing {

// The glyph a cell's byte should show on a terminal with these capabilities.
std::string expected_glyph(std::uint8_t byte, const TerminalCaps& caps);

// The first cell of the 80x25 area where the model differs from the frame
// as the capabilities show it (colours 0 for the monochrome display), or "".
std::string first_difference(const AnsiModel& model, const TextMemory& cells, const TerminalCaps& caps);

// Draws marks right of and below the screen; the cursor stays where it was.
void mark_outside(AnsiModel& model, int columns, int rows);

// Whether the marks are all still there. A terminal that scrolls a region
// moves whole rows, the marks right of the screen with them; the rows it
// brings in must come up blank in the terminal's own colours, as the clear
// left that part.
bool outside_untouched(const AnsiModel& model, int columns, int rows, bool scrolls);

}  // namespace keytune::testing
