// Arbitrary frames on every kind of terminal the writer supports, each
// replayed through the tests' model terminal, which understands only what
// the writer may send and refuses control characters as text: after every
// frame the model must show exactly the frame asked for, with the cursor
// where it was asked, the line-drawing set left and the whole screen as the
// scroll region, and nothing written beside or below the 80x25 screen.
//
// Input: a byte of capabilities, a byte of terminal size, then operations
// on the cells (fills, text, single cells, scrolled bands, a bar), frames
// rendered with a cursor and a display, and repaints.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/screen_writer.h"
#include "support/ansi_model.h"
#include "support/model_frame.h"

namespace {

using keytune::Display;
using keytune::SCREEN_COLUMNS;
using keytune::SCREEN_ROWS;
using keytune::TerminalCaps;
using keytune::TextMemory;
using keytune::testing::AnsiModel;

[[noreturn]] void fault(const std::string& what, int frame) {
  __builtin_printf("screen writer, frame %d: %s\n", frame, what.c_str());
  std::abort();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ == size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int below(int limit) { return byte() % limit; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

TerminalCaps capabilities(std::uint8_t bits) {
  static constexpr int COLOURS[] = {0, 2, 8, 16, 88, 256, 16, 8};
  const bool scroll_region = (bits & 0x40) != 0;
  return {.utf8 = (bits & 1) != 0,
          .colours = COLOURS[(bits >> 1) & 7],
          .bce = (bits & 0x10) != 0,
          .erase_characters = (bits & 0x20) != 0,
          .scroll_region = scroll_region,
          .scroll_by_count = scroll_region && (bits & 0x80) != 0};
}

std::uint16_t& cell_at(TextMemory& cells, int column, int row) { return cells[row * SCREEN_COLUMNS + column]; }

// Left and right (or top and bottom) in order within a size.
std::pair<int, int> span_of(Input& input, int size) {
  const int one = input.below(size);
  const int other = input.below(size);
  return std::minmax(one, other);
}

void fill(Input& input, TextMemory& cells) {
  const auto [left, right] = span_of(input, SCREEN_COLUMNS);
  const auto [top, bottom] = span_of(input, SCREEN_ROWS);
  const std::uint16_t cell = keytune::make_cell(input.byte(), input.byte());
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) cell_at(cells, column, row) = cell;
  }
}

void write_text(Input& input, TextMemory& cells) {
  const int row = input.below(SCREEN_ROWS);
  const int left = input.below(SCREEN_COLUMNS);
  const std::uint8_t attribute = input.byte();
  const int length = std::min(input.byte() % 32, SCREEN_COLUMNS - left);
  for (int column = left; column < left + length; ++column) {
    cell_at(cells, column, row) = keytune::make_cell(input.byte(), attribute);
  }
}

void put_cell(Input& input, TextMemory& cells) {
  const int column = input.below(SCREEN_COLUMNS);
  const int row = input.below(SCREEN_ROWS);
  cell_at(cells, column, row) = keytune::make_cell(input.byte(), input.byte());
}

// A band of rows moves up or down, as a list scrolls, leaving its old rows
// behind where the new ones come in.
void scroll_band(Input& input, TextMemory& cells) {
  const auto [top, bottom] = span_of(input, SCREEN_ROWS);
  if (top == bottom) return;
  const int distance = 1 + input.below(bottom - top);
  const auto row = [&](int index) { return cells.begin() + index * SCREEN_COLUMNS; };
  if (input.byte() & 1) {
    std::copy(row(top + distance), row(bottom + 1), row(top));
  } else {
    std::copy_backward(row(top), row(bottom + 1 - distance), row(bottom + 1));
  }
}

// A bar: the background of a run of cells changes, their text stays.
void move_bar(Input& input, TextMemory& cells) {
  const int row = input.below(SCREEN_ROWS);
  const auto [left, right] = span_of(input, SCREEN_COLUMNS);
  const int background = input.below(16);
  for (int column = left; column <= right; ++column) {
    std::uint16_t& cell = cell_at(cells, column, row);
    const auto attribute = static_cast<std::uint8_t>((keytune::cell_attribute(cell) & 0x0F) | background << 4);
    cell = keytune::make_cell(keytune::cell_character(cell), attribute);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const TerminalCaps caps = capabilities(input.byte());
  const std::uint8_t extra = input.byte();
  const int columns = SCREEN_COLUMNS + (extra & 0x0F);
  const int rows = SCREEN_ROWS + (extra >> 4) % 6;

  keytune::ScreenWriter writer(caps);
  AnsiModel model(columns, rows, caps.bce);
  TextMemory cells;
  cells.fill(keytune::make_cell(' ', 0x07));
  bool repaint = true;
  int frame = 0;
  for (bool last = false; !last;) {
    last = input.empty();
    switch (last ? 7 : input.below(8)) {
      case 0: fill(input, cells); continue;
      case 1: write_text(input, cells); continue;
      case 2: put_cell(input, cells); continue;
      case 3: scroll_band(input, cells); continue;
      case 4: move_bar(input, cells); continue;
      case 5:
        writer.invalidate();
        repaint = true;
        continue;
      default: break;
    }
    // Positions off the screen are clamped onto it.
    const int cursor_column = static_cast<std::int8_t>(input.byte()) + 40;
    const int cursor_row = static_cast<std::int8_t>(input.byte()) / 4 + 12;
    const Display display = (input.byte() & 1) != 0 ? Display::MONOCHROME : Display::COLOUR;
    const std::string& bytes = writer.render(cells, cursor_column, cursor_row, display);
    try {
      model.feed(bytes);
    } catch (const keytune::testing::UnexpectedOutput& error) {
      fault(error.what(), frame);
    }
    if (!caps.utf8 && std::any_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) != 0; })) {
      fault("a byte beyond ASCII on a terminal without UTF-8", frame);
    }
    TerminalCaps shown = caps;
    if (display == Display::MONOCHROME) shown.colours = 0;
    if (const std::string difference = keytune::testing::first_difference(model, cells, shown); !difference.empty()) {
      fault(difference, frame);
    }
    const keytune::CellPosition cursor{std::clamp(cursor_column, 0, SCREEN_COLUMNS - 1),
                                       std::clamp(cursor_row, 0, SCREEN_ROWS - 1)};
    if (model.cursor() != cursor) fault("the cursor is not where it was asked", frame);
    if (model.line_drawing()) fault("the line-drawing set is left on", frame);
    if (!model.whole_screen_region()) fault("a scroll region is left set", frame);
    if (repaint) keytune::testing::mark_outside(model, columns, rows);
    if (!keytune::testing::outside_untouched(model, columns, rows, caps.scroll_region)) {
      fault("a cell beside or below the screen was written", frame);
    }
    repaint = false;
    ++frame;
  }
  return 0;
}
