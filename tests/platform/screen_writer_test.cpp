#include "platform/screen_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/glyph_fallback.h"
#include "support/ansi_model.h"

namespace keytune {
namespace {

using testing::AnsiModel;

TextMemory filled(std::uint8_t attribute) {
  TextMemory cells;
  cells.fill(make_cell(' ', attribute));
  return cells;
}

std::uint16_t& cell_at(TextMemory& cells, int column, int row) { return cells[row * SCREEN_COLUMNS + column]; }

void put_text(TextMemory& cells, int column, int row, std::string_view text, std::uint8_t attribute) {
  for (const char character : text) {
    cell_at(cells, column++, row) = make_cell(static_cast<std::uint8_t>(character), attribute);
  }
}

// The attribute with its background colour replaced, as a menu bar does.
std::uint8_t with_background(std::uint16_t cell, int background) {
  return static_cast<std::uint8_t>((cell_attribute(cell) & 0x8F) | background << 4);
}

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The glyph a cell should show on a terminal with these capabilities.
std::string expected_glyph(std::uint8_t byte, const TerminalCaps& caps) {
  if (caps.utf8) return std::string(cp437_to_utf8(byte));
  const FallbackGlyph glyph = fallback_glyph(byte);
  return glyph.line_drawing ? testing::line_drawing_glyph(glyph.character) : std::string(1, glyph.character);
}

// The first cell of the 80x25 area where the model differs from the frame, or "".
std::string first_difference(const AnsiModel& model, const TextMemory& cells, const TerminalCaps& caps) {
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      const std::uint16_t cell = cells[row * SCREEN_COLUMNS + column];
      const testing::ModelCell& shown = model.cell(column, row);
      if (shown.glyph != expected_glyph(cell_character(cell), caps) ||
          shown.rendition != rendition_of(cell_attribute(cell), caps.colours)) {
        std::ostringstream where;
        where << "cell " << column << "," << row << " (byte " << int{cell_character(cell)} << ", attribute "
              << int{cell_attribute(cell)} << ") shows '" << shown.glyph << "'";
        return where.str();
      }
    }
  }
  return {};
}

void feed_frame(AnsiModel& model, const std::string& bytes, int frame) {
  try {
    model.feed(bytes);
  } catch (const testing::UnexpectedOutput& error) {
    FAIL() << "frame " << frame << ": " << error.what();
  }
}

TEST(ScreenWriterRepaint, ResetsClearsAndErasesEachRowInItsColour) {
  ScreenWriter writer({});
  const std::string expected = "\x1b[0m\x1b[H\x1b[2J\x1b[37;40m\x1b[80X" + repeated("\n\x1b[80X", 24) + "\x1b[H";
  EXPECT_EQ(writer.render(filled(0x07), 0, 0), expected);
}

TEST(ScreenWriterRepaint, LeavesCellsTheClearAlreadyDrewOnAMonochromeTerminal) {
  ScreenWriter writer({.utf8 = true, .colours = 2, .bce = true});
  TextMemory cells = filled(0x07);
  put_text(cells, 0, 2, "Hi", 0x0F);
  EXPECT_EQ(writer.render(cells, 2, 2), "\x1b[0m\x1b[H\x1b[2J\n\n\x1b[1mHi");
}

TEST(ScreenWriterRepaint, HappensAgainAfterInvalidate) {
  ScreenWriter writer({});
  const TextMemory cells = filled(0x07);
  const std::string first = writer.render(cells, 0, 0);
  EXPECT_EQ(writer.render(cells, 0, 0), "");
  writer.invalidate();
  EXPECT_EQ(writer.render(cells, 0, 0), first);
}

struct TextChange {
  int column;
  int row;
  std::string_view text;
  std::uint8_t attribute;
};

struct UpdateCase {
  const char* name;
  std::vector<TextChange> changes;
  CellPosition cursor;
  std::string bytes;
  TerminalCaps caps = {};
};

// The frame after a blank screen in light grey on black with the cursor top left.
class UpdateAfterFirstFrame : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateAfterFirstFrame, SendsExactlyTheseBytes) {
  const UpdateCase& update = GetParam();
  ScreenWriter writer(update.caps);
  TextMemory cells = filled(0x07);
  writer.render(cells, 0, 0);
  for (const TextChange& change : update.changes) put_text(cells, change.column, change.row, change.text, change.attribute);
  EXPECT_EQ(writer.render(cells, update.cursor.column, update.cursor.row), update.bytes);
}

constexpr TerminalCaps WITHOUT_BCE{.utf8 = true, .colours = 16, .bce = false};
constexpr TerminalCaps WITHOUT_UTF8{.utf8 = false, .colours = 16, .bce = true};
constexpr TerminalCaps WITHOUT_ECH{.utf8 = true, .colours = 16, .bce = true, .erase_characters = false};
const std::string FORTY_BLANKS(40, ' ');

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateAfterFirstFrame,
    ::testing::Values(
        UpdateCase{"NothingChanged", {}, {0, 0}, ""},
        UpdateCase{"OnlyTheCursorMoved", {}, {5, 3}, "\x1b[4;6H"},
        UpdateCase{"CursorClampedToTheScreen", {}, {200, -3}, "\x1b[79C"},
        UpdateCase{"OneCellThenTheCursorBack", {{10, 5, "A", 0x07}}, {0, 0}, "\x1b[6;11HA\x1b[H"},
        UpdateCase{"OneCellLeavingTheCursorInPlace", {{10, 5, "A", 0x07}}, {11, 5}, "\x1b[6;11HA"},
        UpdateCase{"OnlyTheBackground", {{30, 5, " ", 0x47}}, {0, 0}, "\x1b[6;31H\x1b[41m \x1b[H"},
        UpdateCase{"ShortGapSentAgain", {{10, 0, "A", 0x07}, {12, 0, "B", 0x07}}, {0, 0}, "\x1b[10CA B\r"},
        UpdateCase{"LongGapJumped", {{10, 0, "A", 0x07}, {30, 0, "B", 0x07}}, {0, 0}, "\x1b[10CA\x1b[19CB\r"},
        UpdateCase{"BlanksErasedInPlace", {{0, 0, FORTY_BLANKS, 0x17}}, {0, 0}, "\x1b[44m\x1b[40X"},
        UpdateCase{"CursorUnknownAfterTheLastColumn", {{79, 0, "Z", 0x07}, {0, 1, "Y", 0x07}}, {1, 1},
                   "\x1b[79CZ\x1b[2HY"},
        UpdateCase{"BlanksWrittenWithoutBce", {{0, 0, FORTY_BLANKS, 0x17}}, {0, 0},
                   "\x1b[44m" + FORTY_BLANKS + "\r", WITHOUT_BCE},
        UpdateCase{"BlanksWrittenWithoutEch", {{0, 0, FORTY_BLANKS, 0x17}}, {0, 0},
                   "\x1b[44m" + FORTY_BLANKS + "\r", WITHOUT_ECH},
        UpdateCase{"LinesAsUnicode", {{0, 0, "\xDA\xC4\xC4\xBF", 0x07}}, {4, 0}, "┌──┐"},
        UpdateCase{"LinesInTheGraphicsSetLeftBeforeTheEnd", {{0, 0, "\xDA\xC4\xC4\xBF", 0x07}}, {4, 0},
                   "\x1b(0lqqk\x1b(B", WITHOUT_UTF8},
        UpdateCase{"GraphicsSetKeptOverBlanks", {{0, 0, "\xB3  \xB3", 0x07}}, {4, 0}, "\x1b(0x  x\x1b(B",
                   WITHOUT_UTF8}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte a cell can hold, in both encodings: the strict model throws on
// any control character sent as text, so none can reach the terminal.
class EveryByte : public ::testing::TestWithParam<bool> {};

TEST_P(EveryByte, ShowsItsGlyphAndNeverAControlCharacter) {
  const TerminalCaps caps{.utf8 = GetParam(), .colours = 16, .bce = true};
  TextMemory cells = filled(0x07);
  for (int byte = 0; byte < 256; ++byte) cells[byte * 3] = make_cell(static_cast<std::uint8_t>(byte), 0x1E);
  ScreenWriter writer(caps);
  const std::string bytes = writer.render(cells, 0, 0);
  AnsiModel model(SCREEN_COLUMNS, SCREEN_ROWS);
  feed_frame(model, bytes, 0);
  EXPECT_EQ(first_difference(model, cells, caps), "");
  if (!caps.utf8) {
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) == 0; }));
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, EveryByte, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Utf8" : "Ascii"; });

// Frames as the program changes them: windows filled, text written, a bar
// moved, single cells changed.
class FrameEditor {
 public:
  explicit FrameEditor(unsigned seed) : random_(seed) {}

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void edit(TextMemory& cells) {
    switch (pick(0, 3)) {
      case 0: fill_window(cells); break;
      case 1: write_text(cells); break;
      case 2: move_bar(cells); break;
      default:
        for (int i = pick(1, 6); i > 0; --i) cells[pick(0, SCREEN_CELLS - 1)] = make_cell(character(), attribute());
    }
  }

 private:
  std::uint8_t attribute() {
    static constexpr std::uint8_t COMMON[] = {0x07, 0x0F, 0x17, 0x1F, 0x4F, 0x47, 0x70, 0x01, 0x8E, 0x00};
    return pick(0, 3) == 0 ? static_cast<std::uint8_t>(pick(0, 255)) : COMMON[pick(0, std::size(COMMON) - 1)];
  }

  std::uint8_t character() {
    switch (pick(0, 5)) {
      case 0:
      case 1: return ' ';
      case 2: return 0;
      case 3: return static_cast<std::uint8_t>(pick(179, 218));
      case 4: return static_cast<std::uint8_t>(pick('A', 'z'));
      default: return static_cast<std::uint8_t>(pick(0, 255));
    }
  }

  void fill_window(TextMemory& cells) {
    const int left = pick(0, 79), top = pick(0, 24);
    const int right = pick(left, 79), bottom = pick(top, 24);
    const std::uint16_t cell = make_cell(pick(0, 2) == 0 ? character() : ' ', attribute());
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) cell_at(cells, column, row) = cell;
    }
  }

  void write_text(TextMemory& cells) {
    const int row = pick(0, 24), left = pick(0, 79);
    const std::uint8_t text_attribute = attribute();
    for (int column = left, right = pick(left, 79); column <= right; ++column) {
      cell_at(cells, column, row) = make_cell(character(), text_attribute);
    }
  }

  void move_bar(TextMemory& cells) {
    const int row = pick(0, 24), left = pick(0, 79);
    const int background = pick(0, 7);
    for (int column = left, right = pick(left, 79); column <= right; ++column) {
      std::uint16_t& cell = cell_at(cells, column, row);
      cell = make_cell(cell_character(cell), with_background(cell, background));
    }
  }

  std::mt19937 random_;
};

struct TerminalCase {
  const char* name;
  TerminalCaps caps;
  int columns;  // of the terminal, which may be larger than the screen
  int rows;
};

constexpr char OUTSIDE_MARK[] = "#";

std::string cursor_to(int column, int row) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// Draws marks right of and below the screen, which the writer must never touch.
void mark_outside(AnsiModel& model, int columns, int rows) {
  const CellPosition cursor = model.cursor();
  for (int row = 0; row < rows; ++row) {
    const int first = row < SCREEN_ROWS ? SCREEN_COLUMNS : 0;
    if (first < columns) model.feed(cursor_to(first, row) + repeated(OUTSIDE_MARK, columns - first));
  }
  model.feed(cursor_to(cursor.column, cursor.row));
}

bool outside_untouched(const AnsiModel& model, int columns, int rows) {
  for (int row = 0; row < rows; ++row) {
    for (int column = row < SCREEN_ROWS ? SCREEN_COLUMNS : 0; column < columns; ++column) {
      if (model.cell(column, row).glyph != OUTSIDE_MARK) return false;
    }
  }
  return true;
}

// Random frames with a random cursor, now and then a repaint: the model
// terminal must always end up showing exactly the frame.
class RandomFrames : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(RandomFrames, AlwaysBringTheTerminalToTheIntendedCells) {
  const TerminalCase& terminal = GetParam();
  FrameEditor editor(20240611);
  ScreenWriter writer(terminal.caps);
  AnsiModel model(terminal.columns, terminal.rows, terminal.caps.bce);
  TextMemory cells = filled(0x07);
  bool repaint = true;
  for (int frame = 0; frame < 300; ++frame) {
    for (int edits = editor.pick(0, 3); edits > 0; --edits) editor.edit(cells);
    if (editor.pick(0, 40) == 0) {
      writer.invalidate();
      repaint = true;
    }
    const CellPosition cursor{editor.pick(0, 79), editor.pick(0, 24)};
    ASSERT_NO_FATAL_FAILURE(feed_frame(model, writer.render(cells, cursor.column, cursor.row), frame));
    ASSERT_EQ(first_difference(model, cells, terminal.caps), "") << "frame " << frame;
    ASSERT_EQ(model.cursor(), cursor) << "frame " << frame;
    ASSERT_FALSE(model.line_drawing()) << "frame " << frame;
    if (repaint) mark_outside(model, terminal.columns, terminal.rows);
    ASSERT_TRUE(outside_untouched(model, terminal.columns, terminal.rows)) << "frame " << frame;
    repaint = false;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, RandomFrames,
    ::testing::Values(TerminalCase{"Utf8Colour", {.utf8 = true, .colours = 16, .bce = true}, 80, 25},
                      TerminalCase{"Utf8ColourLarger", {.utf8 = true, .colours = 256, .bce = true}, 100, 30},
                      TerminalCase{"Utf8ColourWithoutBce", {.utf8 = true, .colours = 16, .bce = false}, 80, 25},
                      TerminalCase{"EightColours", {.utf8 = true, .colours = 8, .bce = true}, 80, 25},
                      TerminalCase{"Monochrome", {.utf8 = true, .colours = 2, .bce = true}, 80, 25},
                      TerminalCase{"AsciiColourLarger", {.utf8 = false, .colours = 16, .bce = true}, 90, 26},
                      TerminalCase{"AsciiMonochromeWithoutBce", {.utf8 = false, .colours = 0, .bce = false}, 80, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// A menu as the program draws one: title and help bars, items from column
// 20 with any value from its "=" on in a dimmer colour to the end of the
// line, and the bar (red background) over columns 19-79 of one row.
constexpr int FIRST_ITEM_ROW = 7;
constexpr std::string_view MENU_ITEMS[] = {
    "Keyer connection = LPT1, pin 11 (BUSY), active low",
    "Sidetone = on, 700 Hz",
    "Speed = 24 WPM",
    "Weight = 50",
    "Edit contest programs",
    "Edit CW character table",
    "Callsign = DL1ABC",
    "Serial number start = 001",
    "Farnsworth spacing = off",
    "Paddle mode = iambic B",
    "Load options",
    "Save options",
    "Help",
    "Quit",
    "Autospace = on",
};
constexpr int LAST_ITEM_ROW = FIRST_ITEM_ROW + static_cast<int>(std::size(MENU_ITEMS)) - 1;

TextMemory menu_screen(int bar_row) {
  TextMemory cells = filled(0x1F);
  put_text(cells, 0, 0, std::string(SCREEN_COLUMNS, ' '), 0x70);
  put_text(cells, 1, 0, "KEYTUNE  Keyer configuration", 0x70);
  put_text(cells, 0, 24, std::string(SCREEN_COLUMNS, ' '), 0x70);
  put_text(cells, 1, 24, "F1 Help  Enter Select  Esc Quit", 0x70);
  put_text(cells, 20, 4, "Global options", 0x1E);
  for (int row = FIRST_ITEM_ROW; row <= LAST_ITEM_ROW; ++row) {
    const std::string_view item = MENU_ITEMS[row - FIRST_ITEM_ROW];
    const std::size_t value = item.find('=');
    put_text(cells, 20, row, item.substr(0, value), 0x1F);
    if (value == std::string_view::npos) continue;
    const std::string rest_of_line = std::string(item.substr(value)) + std::string(60 - item.size(), ' ');
    put_text(cells, 20 + static_cast<int>(value), row, rest_of_line, 0x17);
  }
  for (int column = 19; column < SCREEN_COLUMNS; ++column) {
    std::uint16_t& cell = cell_at(cells, column, bar_row);
    cell = make_cell(cell_character(cell), with_background(cell, 4));
  }
  return cells;
}

// The bytes that move the bar from one row to another, checked on the model.
std::size_t bar_move_bytes(int from_row, int to_row) {
  ScreenWriter writer({});
  AnsiModel model(SCREEN_COLUMNS, SCREEN_ROWS);
  model.feed(writer.render(menu_screen(from_row), 20, from_row));
  const TextMemory moved = menu_screen(to_row);
  const std::string bytes = writer.render(moved, 20, to_row);
  model.feed(bytes);
  EXPECT_EQ(first_difference(model, moved, {}), "") << "bar from row " << from_row << " to " << to_row;
  return bytes.size();
}

TEST(ScreenWriterBudget, MovingTheMenuBarARowCostsAtMost160Bytes) {
  for (int row = FIRST_ITEM_ROW; row < LAST_ITEM_ROW; ++row) {
    EXPECT_LE(bar_move_bytes(row, row + 1), 160u) << "bar down from row " << row;
    EXPECT_LE(bar_move_bytes(row + 1, row), 160u) << "bar up from row " << row + 1;
  }
}

TEST(ScreenWriterBudget, MovingTheMenuBarIsWellUnderBudgetOnItemsWithAndWithoutValues) {
  const std::size_t with_values = bar_move_bytes(FIRST_ITEM_ROW, FIRST_ITEM_ROW + 1);  // from the longest item
  const std::size_t without_values = bar_move_bytes(FIRST_ITEM_ROW + 4, FIRST_ITEM_ROW + 5);
  RecordProperty("bar_move_with_values", static_cast<int>(with_values));
  RecordProperty("bar_move_without_values", static_cast<int>(without_values));
  EXPECT_LE(with_values, 130u);
  EXPECT_LE(without_values, 90u);
}

}  // namespace
}  // namespace keytune
