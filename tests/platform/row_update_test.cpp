// The row planner's short path against its full search: on rows whose
// changed cells lie side by side, as a bar moving or a row coming in with a
// scroll leaves them, both write the same bytes and leave the terminal and
// the cells it shows alike.
#include "platform/row_update.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>

namespace keytune {
namespace {

using Row = std::array<Appearance, SCREEN_COLUMNS>;
using Drawings = std::array<CellDrawing, SCREEN_COLUMNS>;

// The looks of a list screen: plain and value text, each also on the bar,
// the terminal's own colours, and one with an effect, which no ECH makes.
constexpr std::array<Rendition, 6> LOOKS = {{
    {97, 44, false, false, false},
    {37, 44, false, false, false},
    {97, 41, false, false, false},
    {37, 41, false, false, false},
    {39, 49, false, false, false},
    {97, 44, false, false, true},
}};

// The same look with the bar's background put on or taken off.
Rendition highlighted(Rendition look) {
  look.background = look.background == 41 ? 44 : 41;
  return look;
}

std::string_view text_of(std::uint16_t glyph) {
  static const std::string characters = [] {
    std::string all(128, ' ');
    for (int c = 0; c < 128; ++c) all[static_cast<std::size_t>(c)] = static_cast<char>(c);
    return all;
  }();
  return std::string_view(characters).substr(glyph, 1);
}

CellDrawing drawing_of(Appearance appearance) {
  return {appearance, text_of(appearance.glyph), appearance.glyph == BLANK_GLYPH ? Charset::EITHER : Charset::ASCII};
}

struct RowChange {
  int row;
  Drawings wanted;
  Row shown;
  TerminalState state;
  Erasing erasing;
  NextStop next;
};

// A row of words and runs of blanks in a few looks, of which one stretch
// changed: its looks highlighted, or new cells altogether.
RowChange random_change(std::mt19937& random) {
  const auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  RowChange change{};
  change.row = below(SCREEN_ROWS);
  Rendition look = LOOKS[0];
  for (Appearance& cell : change.shown) {
    if (below(6) == 0) look = LOOKS[static_cast<std::size_t>(below(LOOKS.size()))];
    cell = {static_cast<std::uint16_t>(below(3) == 0 ? 'a' + below(3) : BLANK_GLYPH), look};
  }

  int first = below(SCREEN_COLUMNS);
  int last = first + below(SCREEN_COLUMNS - first);
  if (below(3) == 0) {  // a bar of 48 or 61 cells from column 19
    first = 19;
    last = below(2) == 0 ? 66 : 79;
  }
  const bool highlight = below(2) == 0;
  for (int column = 0; column < SCREEN_COLUMNS; ++column) {
    Appearance wanted = change.shown[column];
    if (column >= first && column <= last) {
      if (highlight) {
        wanted.rendition = highlighted(wanted.rendition);
      } else {
        do {
          wanted = {static_cast<std::uint16_t>(below(2) == 0 ? 'a' + below(3) : BLANK_GLYPH),
                    LOOKS[static_cast<std::size_t>(below(LOOKS.size()))]};
        } while (wanted == change.shown[column]);
      }
    }
    change.wanted[column] = drawing_of(wanted);
  }

  change.state.pen = LOOKS[static_cast<std::size_t>(below(LOOKS.size()))];
  if (below(5) != 0) change.state.cursor = CellPosition{below(SCREEN_COLUMNS), below(SCREEN_ROWS)};
  change.erasing = static_cast<Erasing>(below(3));
  change.next.position = {below(SCREEN_COLUMNS), std::min(SCREEN_ROWS - 1, change.row + below(3))};
  if (below(4) != 0) change.next.rendition = LOOKS[static_cast<std::size_t>(below(LOOKS.size()))];
  return change;
}

struct Written {
  std::string bytes;
  TerminalState state;
  Row shown;
};

Written update_with(RowUpdater& updater, const RowChange& change) {
  Written written{"", change.state, change.shown};
  updater.update(change.row, change.wanted, written.shown, written.state, change.erasing, change.next, written.bytes);
  return written;
}

TEST(RowUpdater, TheShortPathWritesWhatTheFullSearchWrites) {
  std::mt19937 random(23);
  RowUpdater short_paths(Planning::SHORT_PATHS);
  RowUpdater full_search(Planning::FULL_SEARCH);
  for (int run = 0; run < 3000; ++run) {
    const RowChange change = random_change(random);
    const Written fast = update_with(short_paths, change);
    const Written full = update_with(full_search, change);
    ASSERT_EQ(fast.bytes, full.bytes) << "run " << run;
    ASSERT_EQ(fast.state.pen, full.state.pen) << "run " << run;
    ASSERT_EQ(fast.state.cursor, full.state.cursor) << "run " << run;
    ASSERT_EQ(fast.state.line_drawing, full.state.line_drawing) << "run " << run;
    ASSERT_EQ(fast.shown, full.shown) << "run " << run;
  }
}

}  // namespace
}  // namespace keytune
