// The writer allocates nothing per frame once it has drawn a few: every
// allocation of this test program is counted, and none may fall into the
// frames of a menu whose bar moves and whose list scrolls.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/screen_writer.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace keytune {
namespace {

// A list of 20 items on rows 7-21, 15 at a time, the bar on one row.
TextMemory list_frame(int top, int bar_row) {
  TextMemory cells;
  cells.fill(make_cell(' ', 0x1F));
  for (int row = 7; row < 22; ++row) {
    const int item = top + row - 7;
    for (int column = 20; column < 40; ++column) {
      cells[row * SCREEN_COLUMNS + column] =
          make_cell(static_cast<std::uint8_t>('A' + (item + column) % 26), column < 30 ? 0x1F : 0x17);
    }
  }
  for (int column = 19; column < SCREEN_COLUMNS; ++column) {
    std::uint16_t& cell = cells[bar_row * SCREEN_COLUMNS + column];
    cell = make_cell(cell_character(cell), static_cast<std::uint8_t>((cell_attribute(cell) & 0x0F) | 0x40));
  }
  return cells;
}

TEST(ScreenWriterAllocation, SteadyFramesAllocateNothing) {
  // Down through the whole list and back up: bar moves, and scrolls at the
  // ends of the view.
  std::vector<TextMemory> frames;
  int top = 0;
  int bar = 0;
  for (int key = 0; key < 19; ++key) {
    bar < 14 ? ++bar : ++top;
    frames.push_back(list_frame(top, 7 + bar));
  }
  for (int key = 0; key < 19; ++key) {
    bar > 0 ? --bar : --top;
    frames.push_back(list_frame(top, 7 + bar));
  }
  const long at_start = allocations.load();
  ScreenWriter writer({.utf8 = true, .colours = 256, .bce = true});
  for (const TextMemory& frame : frames) writer.render(frame, 20, 7);
  ASSERT_GT(allocations.load(), at_start) << "the count misses the writer's first allocations";

  const long before = allocations.load();
  std::size_t bytes = 0;
  for (int round = 0; round < 5; ++round) {
    for (const TextMemory& frame : frames) bytes += writer.render(frame, 20, 7).size();
  }
  EXPECT_EQ(allocations.load() - before, 0) << "over " << 5 * frames.size() << " frames of " << bytes << " bytes";
}

}  // namespace
}  // namespace keytune
