#pragma once
// Framed windows drawn over the screen, stacked at most four deep. Each one
// keeps the cells it covers and the text window it replaced, so closing it
// puts the screen back exactly.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/console.h"

namespace keytune {

inline constexpr std::size_t WINDOW_STACK_DEPTH = 4;

// The colours of a window's frame and interior: COLOUR_ERROR_WINDOW for the
// error and warning boxes, COLOUR_WINDOW for every other window.
enum class WindowStyle : std::uint16_t { NORMAL = 0, ERROR = 1 };

struct WindowSave {
  std::int16_t left = 0;  // absolute column and row of the frame's top-left corner
  std::int16_t top = 0;
  std::int16_t outer_width = 0;  // interior + frame
  std::int16_t outer_height = 0;
  std::unique_ptr<std::uint16_t[]> saved_cells;  // the covered cells, frame included, row by row
  TextWindowState saved_text_window;
};

// Where window_open gets a saved-cell block; an empty result ends the
// program as out of memory.
using CellAllocator = std::unique_ptr<std::uint16_t[]> (*)(std::size_t cell_count);

std::unique_ptr<std::uint16_t[]> allocate_cells_from_heap(std::size_t cell_count);

struct WindowStack {
  std::array<WindowSave, WINDOW_STACK_DEPTH> windows;
  std::uint16_t count = 0;  // open windows; windows[count - 1] is the top one
  CellAllocator allocate_cells = allocate_cells_from_heap;
};

// Opens a window with its frame's top-left corner at absolute (x, y) and an
// interior of width x height cells, which becomes the current text window,
// cleared in the window colour. A title (none for null or empty) is centred
// in the top edge. Ends the program when a fifth window is opened or the
// covered cells cannot be saved.
void window_open(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, const char* title,
                 WindowStyle style);

// Closes the most recently opened window: cells, text window, cursor and
// text attribute as they were. The print colour and position stay.
void window_close();

}  // namespace keytune
