/*
 * Tests ScreenWriter, which turns a screen of character and attribute cells plus a cursor into the
 * bytes that bring a terminal from the frame it last got to the new one. Fixed cases compare exact
 * bytes for repaints, small updates, every byte value and list scrolls. Other tests feed the
 * output to AnsiModel, a strict terminal model that throws UnexpectedOutput, and compare it with
 * the frame through first_difference. RandomFrames checks many edited frames under several
 * capability sets against a fresh writer's repaint. The budget tests cap the bytes of menu bar
 * moves. A writer remembers what it sent, so the order of renders on one writer matters.
 */
#include "platform/screen_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/ansi_model.h"
#include "support/model_frame.h"

namespace keytune {
namespace {

using testing::AnsiModel;
using testing::first_difference;
using testing::mark_outside;
using testing::outside_untouched;

// Every cell a blank in one attribute; the screen most tests start from.
TextMemory filled(std::uint8_t attribute) {
  TextMemory cells;
  cells.fill(make_cell(' ', attribute));
  return cells;
}

// Cells are stored row after row, SCREEN_COLUMNS to a row.
std::uint16_t& cell_at(TextMemory& cells, int column, int row) { return cells[row * SCREEN_COLUMNS + column]; }

// Only the index advances, so text running past column 79 continues at the start of the next row.
void put_text(TextMemory& cells, int column, int row, std::string_view text, std::uint8_t attribute) {
  for (const char character : text) {
    cell_at(cells, column++, row) = make_cell(static_cast<std::uint8_t>(character), attribute);
  }
}

// The attribute with its background colour replaced, as a menu bar does.
std::uint8_t with_background(std::uint16_t cell, int background) {
  // Bits 4-6 hold the background. The mask keeps bit 7 and the foreground nibble, so blink
  // survives: 0x1F with background 4 gives 0x4F.
  return static_cast<std::uint8_t>((cell_attribute(cell) & 0x8F) | background << 4);
}

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Turns the model's exception into a failure naming the frame. FAIL returns only from this
// function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test.
void feed_frame(AnsiModel& model, const std::string& bytes, int frame) {
  try {
    model.feed(bytes);
  } catch (const testing::UnexpectedOutput& error) {
    FAIL() << "frame " << frame << ": " << error.what();
  }
}

// A fresh writer resets the pen, homes and clears the screen, then erases each row with ECH in the
// row's colour, going down by line feed. It ends by homing the cursor for the requested 0,0. With
// default caps this happens even when the colour is light grey on black.
TEST(ScreenWriterRepaint, ResetsClearsAndErasesEachRowInItsColour) {
  ScreenWriter writer({});
  const std::string expected = "\x1b[0m\x1b[H\x1b[2J\x1b[37;40m\x1b[80X" + repeated("\n\x1b[80X", 24) + "\x1b[H";
  EXPECT_EQ(writer.render(filled(0x07), 0, 0), expected);
}

// On two colours the cleared screen already looks like 0x07, so only the bright text goes out: two
// line feeds reach row 2, then bold "Hi". The cursor ends at 2,2, where it was asked to be, so no
// move follows.
TEST(ScreenWriterRepaint, LeavesCellsTheClearAlreadyDrewOnAMonochromeTerminal) {
  ScreenWriter writer({.utf8 = true, .colours = 2, .bce = true});
  TextMemory cells = filled(0x07);
  put_text(cells, 0, 2, "Hi", 0x0F);
  EXPECT_EQ(writer.render(cells, 2, 2), "\x1b[0m\x1b[H\x1b[2J\n\n\x1b[1mHi");
}

// An unchanged frame sends nothing. After invalidate, the writer sends the full first repaint
// again.
TEST(ScreenWriterRepaint, HappensAgainAfterInvalidate) {
  ScreenWriter writer({});
  const TextMemory cells = filled(0x07);
  const std::string first = writer.render(cells, 0, 0);
  EXPECT_EQ(writer.render(cells, 0, 0), "");
  writer.invalidate();
  EXPECT_EQ(writer.render(cells, 0, 0), first);
}

// Text put on the blank screen before the second render. attribute applies to every character of
// text.
struct TextChange {
  int column;
  int row;
  std::string_view text;
  std::uint8_t attribute;
};

// bytes is the exact output of the second render. caps defaults to TerminalCaps{}.
struct UpdateCase {
  const char* name;
  std::vector<TextChange> changes;
  CellPosition cursor;
  std::string bytes;
  TerminalCaps caps = {};
};

// The frame after a blank screen in light grey on black with the cursor top left.
class UpdateAfterFirstFrame : public ::testing::TestWithParam<UpdateCase> {};

// The first render's bytes are thrown away; only the difference from the blank grey screen is
// checked.
TEST_P(UpdateAfterFirstFrame, SendsExactlyTheseBytes) {
  const UpdateCase& update = GetParam();
  ScreenWriter writer(update.caps);
  TextMemory cells = filled(0x07);
  writer.render(cells, 0, 0);
  for (const TextChange& change : update.changes)
    put_text(cells, change.column, change.row, change.text, change.attribute);
  EXPECT_EQ(writer.render(cells, update.cursor.column, update.cursor.row), update.bytes);
}

constexpr TerminalCaps WITHOUT_BCE{.utf8 = true, .colours = 16, .bce = false};
constexpr TerminalCaps WITHOUT_UTF8{.utf8 = false, .colours = 16, .bce = true};
// The only caps here that set erase_characters, turning ECH off.
constexpr TerminalCaps WITHOUT_ECH{.utf8 = true, .colours = 16, .bce = true, .erase_characters = false};
const std::string FORTY_BLANKS(40, ' ');

// In CursorClampedToTheScreen, 200,-3 clamps to 79,0, reached from home with 79C.
// ShortGapSentAgain resends the one blank between A and B; LongGapJumped skips 19 cells with CUF,
// and a trailing CR returns to column 0. In BlanksErasedInPlace, forty blue blanks become one ECH,
// but without bce or ECH they are written out. After column 79 the cursor is addressed absolutely.
// Without UTF-8, line-drawing bytes go through the graphics set, which stays selected across
// blanks and is left before the frame ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateAfterFirstFrame,
    ::testing::Values(
        UpdateCase{"NothingChanged", {}, {0, 0}, ""}, UpdateCase{"OnlyTheCursorMoved", {}, {5, 3}, "\x1b[4;6H"},
        UpdateCase{"CursorClampedToTheScreen", {}, {200, -3}, "\x1b[79C"},
        UpdateCase{"OneCellThenTheCursorBack", {{10, 5, "A", 0x07}}, {0, 0}, "\x1b[6;11HA\x1b[H"},
        UpdateCase{"OneCellLeavingTheCursorInPlace", {{10, 5, "A", 0x07}}, {11, 5}, "\x1b[6;11HA"},
        UpdateCase{"OnlyTheBackground", {{30, 5, " ", 0x47}}, {0, 0}, "\x1b[6;31H\x1b[41m \x1b[H"},
        UpdateCase{"ShortGapSentAgain", {{10, 0, "A", 0x07}, {12, 0, "B", 0x07}}, {0, 0}, "\x1b[10CA B\r"},
        UpdateCase{"LongGapJumped", {{10, 0, "A", 0x07}, {30, 0, "B", 0x07}}, {0, 0}, "\x1b[10CA\x1b[19CB\r"},
        UpdateCase{"BlanksErasedInPlace", {{0, 0, FORTY_BLANKS, 0x17}}, {0, 0}, "\x1b[44m\x1b[40X"},
        UpdateCase{
            "CursorUnknownAfterTheLastColumn", {{79, 0, "Z", 0x07}, {0, 1, "Y", 0x07}}, {1, 1}, "\x1b[79CZ\x1b[2HY"},
        UpdateCase{"BlanksWrittenWithoutBce",
                   {{0, 0, FORTY_BLANKS, 0x17}},
                   {0, 0},
                   "\x1b[44m" + FORTY_BLANKS + "\r",
                   WITHOUT_BCE},
        UpdateCase{"BlanksWrittenWithoutEch",
                   {{0, 0, FORTY_BLANKS, 0x17}},
                   {0, 0},
                   "\x1b[44m" + FORTY_BLANKS + "\r",
                   WITHOUT_ECH},
        UpdateCase{"LinesAsUnicode", {{0, 0, "\xDA\xC4\xC4\xBF", 0x07}}, {4, 0}, "┌──┐"},
        UpdateCase{"LinesInTheGraphicsSetLeftBeforeTheEnd",
                   {{0, 0, "\xDA\xC4\xC4\xBF", 0x07}},
                   {4, 0},
                   "\x1b(0lqqk\x1b(B",
                   WITHOUT_UTF8},
        UpdateCase{
            "GraphicsSetKeptOverBlanks", {{0, 0, "\xB3  \xB3", 0x07}}, {4, 0}, "\x1b(0x  x\x1b(B", WITHOUT_UTF8}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte a cell can hold, in both encodings: the strict model throws on
// any control character sent as text, so none can reach the terminal.
class EveryByte : public ::testing::TestWithParam<bool> {};

TEST_P(EveryByte, ShowsItsGlyphAndNeverAControlCharacter) {
  const TerminalCaps caps{.utf8 = GetParam(), .colours = 16, .bce = true};
  TextMemory cells = filled(0x07);
  // Cell byte*3 spreads all 256 values over the first ten rows, with two untouched blanks between
  // glyphs.
  for (int byte = 0; byte < 256; ++byte) cells[byte * 3] = make_cell(static_cast<std::uint8_t>(byte), 0x1E);
  ScreenWriter writer(caps);
  const std::string bytes = writer.render(cells, 0, 0);
  AnsiModel model(SCREEN_COLUMNS, SCREEN_ROWS);
  feed_frame(model, bytes, 0);
  EXPECT_EQ(first_difference(model, cells, caps), "");
  // Without UTF-8, no output byte may have its top bit set.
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
  // Seeded, so a failing frame number reproduces.
  explicit FrameEditor(unsigned seed) : random_(seed) {}

  // Both bounds are inclusive.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Five kinds of edit with equal odds. The last one changes one to six random cells.
  void edit(TextMemory& cells) {
    switch (pick(0, 4)) {
      case 0: fill_window(cells); break;
      case 1: write_text(cells); break;
      case 2: move_bar(cells); break;
      case 3: scroll_band(cells); break;
      default:
        for (int i = pick(1, 6); i > 0; --i) cells[pick(0, SCREEN_CELLS - 1)] = make_cell(character(), attribute());
    }
  }

 private:
  std::uint8_t attribute() {
    // One attribute in four is any byte, so rare mixes such as blink on any background still
    // occur.
    static constexpr std::uint8_t COMMON[] = {0x07, 0x0F, 0x17, 0x1F, 0x4F, 0x47, 0x70, 0x01, 0x8E, 0x00};
    return pick(0, 3) == 0 ? static_cast<std::uint8_t>(pick(0, 255)) : COMMON[pick(0, std::size(COMMON) - 1)];
  }

  std::uint8_t character() {
    // Blanks come up one time in three and byte 0 one in six. The range 179-218 covers the
    // line-drawing bytes used in the fixed cases.
    switch (pick(0, 5)) {
      case 0:
      case 1: return ' ';
      case 2: return 0;
      case 3: return static_cast<std::uint8_t>(pick(179, 218));
      case 4: return static_cast<std::uint8_t>(pick('A', 'z'));
      default: return static_cast<std::uint8_t>(pick(0, 255));
    }
  }

  // A rectangle of one cell, usually a blank; right and bottom are never below left and top.
  void fill_window(TextMemory& cells) {
    const int left = pick(0, 79), top = pick(0, 24);
    const int right = pick(left, 79), bottom = pick(top, 24);
    const std::uint16_t cell = make_cell(pick(0, 2) == 0 ? character() : ' ', attribute());
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) cell_at(cells, column, row) = cell;
    }
  }

  // One attribute over a stretch of random characters on one row.
  void write_text(TextMemory& cells) {
    const int row = pick(0, 24), left = pick(0, 79);
    const std::uint8_t text_attribute = attribute();
    for (int column = left, right = pick(left, 79); column <= right; ++column) {
      cell_at(cells, column, row) = make_cell(character(), text_attribute);
    }
  }

  // A band of rows moves up or down, as a list scrolls, and new text
  // comes in where it left.
  void scroll_band(TextMemory& cells) {
    const int top = pick(0, 22);
    const int bottom = pick(top + 1, 24);
    // bottom is at least top+1, and distance is at most the band's height minus one, so at least
    // one row keeps content from inside the band.
    const int distance = pick(1, std::min(3, bottom - top)) * (pick(0, 1) == 0 ? 1 : -1);
    const auto row = [&](int index) { return cells.begin() + index * SCREEN_COLUMNS; };
    if (distance > 0) {
      // Moving up: rows top to bottom-distance take rows top+distance to bottom. A forward copy is
      // right, since each source lies below its destination.
      std::copy(row(top + distance), row(bottom + 1), row(top));
    } else {
      // Moving down, the ranges overlap the other way, so copy_backward fills from the bottom up
      // and no source is overwritten before it is read.
      std::copy_backward(row(top), row(bottom + 1 + distance), row(bottom + 1));
    }
    // For top 5, bottom 10 and distance 3, rows 5-7 take rows 8-10 and rows 8-10 get new text; for
    // distance -3, rows 5-7 get new text.
    const int first_new = distance > 0 ? bottom + 1 - distance : top;
    for (int index = first_new; index < first_new + std::abs(distance); ++index) {
      const std::uint8_t text_attribute = attribute();
      for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        cell_at(cells, column, index) = make_cell(character(), text_attribute);
      }
    }
  }

  // Only the background changes and the characters stay, as when a bar moves over existing text.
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

// Each expected scroll string ends with this region reset, so finding it counts the frames that
// scrolled.
constexpr std::string_view RESET_SCROLL_REGION = "\x1b[r";

// The first cell of the 80x25 area where two terminals show different things.
std::string picture_difference(const AnsiModel& model, const AnsiModel& other) {
  // Compares glyph and rendition over the 80x25 area only. Cursor and cells outside it are checked
  // separately.
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      const testing::ModelCell& one = model.cell(column, row);
      const testing::ModelCell& another = other.cell(column, row);
      if (one.glyph != another.glyph || one.rendition != another.rendition) {
        return "cell " + std::to_string(column) + "," + std::to_string(row) + " shows '" + one.glyph +
               "', after a full repaint '" + another.glyph + "'";
      }
    }
  }
  return {};
}

// Random frames with a random cursor, now and then a repaint: the model
// terminal must always end up showing exactly the frame, the same picture
// as a full repaint of it.
class RandomFrames : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(RandomFrames, AlwaysBringTheTerminalToTheIntendedCells) {
  const TerminalCase& terminal = GetParam();
  FrameEditor editor(20240611);
  ScreenWriter writer(terminal.caps);
  // The model has the terminal's size, which may exceed the screen, and its bce setting.
  AnsiModel model(terminal.columns, terminal.rows, terminal.caps.bce);
  TextMemory cells = filled(0x07);
  // The first frame is a full repaint, and after it the cells outside the screen get marked.
  bool repaint = true;
  int scrolls = 0;
  for (int frame = 0; frame < 400; ++frame) {
    for (int edits = editor.pick(0, 3); edits > 0; --edits) editor.edit(cells);
    // About one frame in 41 invalidates the writer, forcing a repaint partway through.
    if (editor.pick(0, 40) == 0) {
      writer.invalidate();
      repaint = true;
    }
    // About one frame in ten is drawn as monochrome. Those frames are compared with colour count
    // 0.
    const Display display = editor.pick(0, 9) == 0 ? Display::MONOCHROME : Display::COLOUR;
    const int colours = display == Display::MONOCHROME ? 0 : terminal.caps.colours;
    const CellPosition cursor{editor.pick(0, 79), editor.pick(0, 24)};
    const std::string& bytes = writer.render(cells, cursor.column, cursor.row, display);
    scrolls += bytes.find(RESET_SCROLL_REGION) != std::string::npos ? 1 : 0;
    ASSERT_NO_FATAL_FAILURE(feed_frame(model, bytes, frame));
    ASSERT_EQ(first_difference(model, cells, {.utf8 = terminal.caps.utf8, .colours = colours}), "")
        << "frame " << frame;
    // A fresh writer's repaint of the same frame, on a fresh model, is the reference picture. Any
    // glyph or rendition that differs means the frame-by-frame bytes went wrong.
    AnsiModel repainted(terminal.columns, terminal.rows, terminal.caps.bce);
    ASSERT_NO_FATAL_FAILURE(
        feed_frame(repainted, ScreenWriter(terminal.caps).render(cells, cursor.column, cursor.row, display), frame));
    ASSERT_EQ(picture_difference(model, repainted), "") << "frame " << frame;
    ASSERT_EQ(model.cursor(), cursor) << "frame " << frame;
    // Each frame must end with the normal character set and a whole-screen region, so no terminal
    // state carries into the next frame.
    ASSERT_FALSE(model.line_drawing()) << "frame " << frame;
    ASSERT_TRUE(model.whole_screen_region()) << "frame " << frame;
    // After a repaint the area outside the screen is marked, and later frames are checked to leave
    // it as marked.
    if (repaint) mark_outside(model, terminal.columns, terminal.rows);
    ASSERT_TRUE(outside_untouched(model, terminal.columns, terminal.rows, terminal.caps.scroll_region))
        << "frame " << frame;
    repaint = false;
  }
  // With a scroll region, at least 20 of the 400 frames must have used it, so the scroll path is
  // exercised. Without one, no frame may use it.
  if (terminal.caps.scroll_region) {
    EXPECT_GE(scrolls, 20) << "too few frames moved rows with the scroll region";
  } else {
    EXPECT_EQ(scrolls, 0);
  }
}

constexpr TerminalCaps XTERM{.utf8 = true, .colours = 256, .bce = true};
// The Linux console scrolls a region only a line at a time.
constexpr TerminalCaps LINE_AT_A_TIME{.utf8 = true, .colours = 8, .bce = true, .scroll_by_count = false};
constexpr TerminalCaps NO_SCROLL_REGION{
    .utf8 = true, .colours = 16, .bce = true, .scroll_region = false, .scroll_by_count = false};

// The larger terminals check that output stays within the 80x25 area. The last case turns every
// optional feature off at once.
INSTANTIATE_TEST_SUITE_P(
    Terminals, RandomFrames,
    ::testing::Values(TerminalCase{"Utf8Colour", {.utf8 = true, .colours = 16, .bce = true}, 80, 25},
                      TerminalCase{"Utf8ColourLarger", XTERM, 100, 30},
                      TerminalCase{"Utf8ColourWithoutBce", {.utf8 = true, .colours = 16, .bce = false}, 80, 25},
                      TerminalCase{"EightColoursScrollingALineAtATime", LINE_AT_A_TIME, 90, 25},
                      TerminalCase{"WithoutAScrollRegion", NO_SCROLL_REGION, 100, 30},
                      TerminalCase{"Monochrome", {.utf8 = true, .colours = 2, .bce = true}, 80, 25},
                      TerminalCase{"AsciiColourLarger", {.utf8 = false, .colours = 16, .bce = true}, 90, 26},
                      TerminalCase{"AsciiMonochromeWithoutBceEchOrScrolling",
                                   {.utf8 = false,
                                    .colours = 0,
                                    .bce = false,
                                    .erase_characters = false,
                                    .scroll_region = false,
                                    .scroll_by_count = false},
                                   80,
                                   25}),
    [](const auto& info) { return std::string(info.param.name); });

// A menu as the program draws one: title and help bars, items from column
// 20 with any value from its "=" on in a dimmer colour to the end of the
// line, and the bar (red background) over columns 19-79 of one row.
constexpr int FIRST_ITEM_ROW = 7;
// Fifteen items, filling rows 7-21.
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
    // The padding brings each line to 60 characters from column 20, so the value colour runs to
    // column 79. Every item must be at most 60 characters long.
    const std::string rest_of_line = std::string(item.substr(value)) + std::string(60 - item.size(), ' ');
    put_text(cells, 20 + static_cast<int>(value), row, rest_of_line, 0x17);
  }
  // The bar covers columns 19-79 and replaces only the background, so the item and value colours
  // keep their foregrounds.
  for (int column = 19; column < SCREEN_COLUMNS; ++column) {
    std::uint16_t& cell = cell_at(cells, column, bar_row);
    cell = make_cell(cell_character(cell), with_background(cell, 4));
  }
  return cells;
}

// The bytes that move the bar from one row to another, checked on the model.
std::size_t bar_move_bytes(int from_row, int to_row) {
  // A fresh writer and model for each move, so the count holds only that move's bytes, and the
  // model shows they are right as well as short.
  ScreenWriter writer({});
  AnsiModel model(SCREEN_COLUMNS, SCREEN_ROWS);
  model.feed(writer.render(menu_screen(from_row), 20, from_row));
  const TextMemory moved = menu_screen(to_row);
  // The cursor follows the bar, at column 20 of its row.
  const std::string bytes = writer.render(moved, 20, to_row);
  model.feed(bytes);
  EXPECT_EQ(first_difference(model, moved, {}), "") << "bar from row " << from_row << " to " << to_row;
  return bytes.size();
}

TEST(ScreenWriterBudget, MovingTheMenuBarARowCostsAtMost160Bytes) {
  // Every pair of neighbouring item rows, in both directions.
  for (int row = FIRST_ITEM_ROW; row < LAST_ITEM_ROW; ++row) {
    EXPECT_LE(bar_move_bytes(row, row + 1), 160u) << "bar down from row " << row;
    EXPECT_LE(bar_move_bytes(row + 1, row), 160u) << "bar up from row " << row + 1;
  }
}

TEST(ScreenWriterBudget, MovingTheMenuBarIsWellUnderBudgetOnItemsWithAndWithoutValues) {
  // Rows 11 and 12 hold the items at index 4 and 5, neither of which has a value.
  const std::size_t with_values = bar_move_bytes(FIRST_ITEM_ROW, FIRST_ITEM_ROW + 1);  // from the longest item
  const std::size_t without_values = bar_move_bytes(FIRST_ITEM_ROW + 4, FIRST_ITEM_ROW + 5);
  // RecordProperty writes the counts into gtest's XML report.
  RecordProperty("bar_move_with_values", static_cast<int>(with_values));
  RecordProperty("bar_move_without_values", static_cast<int>(without_values));
  EXPECT_LE(with_values, 130u);
  EXPECT_LE(without_values, 90u);
}

// A list longer than its view, as the option lists draw it: items from
// column 20 on rows 7-21, values from their "=" in a dimmer colour, a mark
// in column 18 where more items lie above or below, and the bar over
// columns 19-79 of one row.
constexpr int LIST_ITEMS = 20;
constexpr int VIEW_ROWS = 15;

TextMemory list_screen(int top, int bar_row) {
  TextMemory cells = filled(0x1F);
  put_text(cells, 6, 0, "KEYTUNE allows you to configure Tonegram for your particular system", 0x1F);
  put_text(cells, 0, 23, std::string(SCREEN_COLUMNS, ' '), 0x20);
  put_text(cells, 2, 23, "Arrow keys = move; ENTER = select; ESC = prev. menu", 0x20);
  put_text(cells, 16, 5, "Global options:", 0x1E);
  for (int row = FIRST_ITEM_ROW; row < FIRST_ITEM_ROW + VIEW_ROWS; ++row) {
    const int item = top + row - FIRST_ITEM_ROW;
    const std::string text = "Option " + std::to_string(item) + " = value " + std::to_string(item * 7);
    const std::size_t value = text.find('=');
    put_text(cells, 20, row, text.substr(0, value), 0x1F);
    put_text(cells, 20 + static_cast<int>(value), row, text.substr(value) + std::string(60 - text.size(), ' '), 0x17);
  }
  // Column 18 gets byte 30 on the first view row when items lie above. It gets byte 31 on the last
  // view row when items lie below, which happens only for top below 5. So top 0 shows only the
  // lower mark and top 5 only the upper.
  if (top > 0) cell_at(cells, 18, FIRST_ITEM_ROW) = make_cell(30, 0x1F);
  if (top + VIEW_ROWS < LIST_ITEMS) cell_at(cells, 18, FIRST_ITEM_ROW + VIEW_ROWS - 1) = make_cell(31, 0x1F);
  for (int column = 19; column < SCREEN_COLUMNS; ++column) {
    std::uint16_t& cell = cell_at(cells, column, bar_row);
    cell = make_cell(cell_character(cell), with_background(cell, 4));
  }
  return cells;
}

constexpr int LAST_VIEW_ROW = FIRST_ITEM_ROW + VIEW_ROWS - 1;

struct ScrollCase {
  const char* name;
  TerminalCaps caps;
  TextMemory before;
  TextMemory after;
  std::string_view scroll;  // the bytes that move the rows, empty where the terminal cannot
};

class ScrollByOneItem : public ::testing::TestWithParam<ScrollCase> {};

// Down on the last row of the view moves the items up by one; Up on the
// first moves them down. Rows 8-19 (9-20) keep their items and move with
// the region; only the row that comes in, the bar's rows and the marks
// are sent.
TEST_P(ScrollByOneItem, MovesTheUnchangedRowsWithTheScrollRegion) {
  const ScrollCase& scroll = GetParam();
  ScreenWriter writer(scroll.caps);
  AnsiModel model(SCREEN_COLUMNS, SCREEN_ROWS, scroll.caps.bce);
  // The cursor stays at 20,0 in both frames, so cursor moves add the same bytes to both counts.
  feed_frame(model, writer.render(scroll.before, 20, 0), 0);
  const std::string bytes = writer.render(scroll.after, 20, 0);
  feed_frame(model, bytes, 1);
  EXPECT_EQ(first_difference(model, scroll.after, scroll.caps), "");
  EXPECT_TRUE(model.whole_screen_region());

  // The same two frames through a writer without a scroll region give the row-by-row cost.
  TerminalCaps without_region = scroll.caps;
  without_region.scroll_region = false;
  ScreenWriter rows_only(without_region);
  rows_only.render(scroll.before, 20, 0);
  const std::size_t row_by_row = rows_only.render(scroll.after, 20, 0).size();
  RecordProperty("bytes", static_cast<int>(bytes.size()));
  RecordProperty("bytes_row_by_row", static_cast<int>(row_by_row));
  // Where the terminal cannot scroll a region, no region reset may appear.
  if (scroll.scroll.empty()) {
    EXPECT_EQ(bytes.find(RESET_SCROLL_REGION), std::string::npos);
  } else {
    EXPECT_NE(bytes.find(scroll.scroll), std::string::npos) << ::testing::PrintToString(bytes);
    // Scrolling must take less than half the bytes of rewriting the rows.
    EXPECT_LT(bytes.size() * 2, row_by_row);
  }
}

// Down on the last row: the view goes from items 0-14 to 1-15, with the bar staying on row 21.
const TextMemory BAR_ON_THE_LAST_ROW = list_screen(0, LAST_VIEW_ROW);
const TextMemory SCROLLED_DOWN_ONE = list_screen(1, LAST_VIEW_ROW);
// Up on the first row: the view goes from items 1-15 to 0-14, with the bar staying on row 7.
const TextMemory BAR_ON_THE_FIRST_ROW = list_screen(1, FIRST_ITEM_ROW);
const TextMemory SCROLLED_UP_ONE = list_screen(0, FIRST_ITEM_ROW);

// CSI r counts rows from 1, so 9;21 is screen rows 8-20. Each expected string starts with a pen
// reset. SU and SD scroll by count, while the line-at-a-time terminal uses a line feed at the
// region's bottom or a reverse index at its top.
INSTANTIATE_TEST_SUITE_P(Terminals, ScrollByOneItem,
                         ::testing::Values(ScrollCase{"DownBySu", XTERM, BAR_ON_THE_LAST_ROW, SCROLLED_DOWN_ONE,
                                                      "\x1b[0m\x1b[9;21r\x1b[S\x1b[r"},
                                           ScrollCase{"UpBySd", XTERM, BAR_ON_THE_FIRST_ROW, SCROLLED_UP_ONE,
                                                      "\x1b[0m\x1b[9;21r\x1b[T\x1b[r"},
                                           ScrollCase{"DownByLineFeed", LINE_AT_A_TIME, BAR_ON_THE_LAST_ROW,
                                                      SCROLLED_DOWN_ONE, "\x1b[0m\x1b[9;21r\x1b[21H\n\x1b[r"},
                                           ScrollCase{"UpByReverseIndex", LINE_AT_A_TIME, BAR_ON_THE_FIRST_ROW,
                                                      SCROLLED_UP_ONE, "\x1b[0m\x1b[9;21r\x1b[9H\x1bM\x1b[r"},
                                           ScrollCase{"DownWithoutARegion", NO_SCROLL_REGION, BAR_ON_THE_LAST_ROW,
                                                      SCROLLED_DOWN_ONE, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window is resized while the terminal reads a scroll: it has moved the
// rows but not yet got the rest, and a terminal may reset its region, move
// or drop lines as its size changes. The terminal layer then has the writer
// start afresh, and the next frame shows exactly the list.
TEST(ScrollAndResize, TheFrameAfterAResizeInTheMiddleOfAScrollIsRight) {
  ScreenWriter writer(XTERM);
  AnsiModel terminal(100, 30);
  feed_frame(terminal, writer.render(BAR_ON_THE_LAST_ROW, 20, LAST_VIEW_ROW), 0);
  const std::string scroll = writer.render(SCROLLED_DOWN_ONE, 20, LAST_VIEW_ROW);
  // The bytes are cut just after the region reset, where the rows have moved but the rest of the
  // frame is not yet sent.
  const std::size_t scrolled = scroll.find(RESET_SCROLL_REGION) + RESET_SCROLL_REGION.size();
  terminal.feed(scroll.substr(0, scrolled));
  // The terminal's own changes while resizing: a new region, a line feed that scrolls it, its
  // reset, and stray text on row 11.
  terminal.feed("\x1b[2;29r\n\x1b[r\x1b[12;5Hlines the terminal moved itself");
  writer.invalidate();
  const TextMemory next = list_screen(2, LAST_VIEW_ROW);
  feed_frame(terminal, writer.render(next, 20, LAST_VIEW_ROW), 1);
  EXPECT_EQ(first_difference(terminal, next, XTERM), "");
  // The repaint also puts the cursor where it was asked to be, despite the stray text.
  EXPECT_EQ(terminal.cursor(), (CellPosition{20, LAST_VIEW_ROW}));
}

}  // namespace
}  // namespace keytune
