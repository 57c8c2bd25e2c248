/*
 * Builds the expected KEYTUNE screens as 80x25 grids of characters and DOS attributes, and checks
 * a pseudo-terminal against them cell by cell. Each screen builder starts from a blank screen in
 * the scheme's screen attribute, writes its text with put, lays the highlight bar over its
 * attributes with mark_bar, and sets the cursor. shows compares every cell and the cursor, reading
 * the attributes through a Rendition. wait_for_screen polls that comparison until it passes or
 * times out. The remaining checks and helpers cover the blank exit screen, the restored shell
 * screen, the size message, key typing and the start-up options.
 */
#include "e2e/keytune_screens.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "e2e/option_files.h"
#include "e2e/option_list_lines.h"

namespace keytune::e2e {

namespace {

constexpr int COLUMNS = 80;
constexpr int ROWS = 25;
constexpr int MAX_REPORTED_CELLS = 12;

constexpr std::string_view TITLE_0 = "      KEYTUNE allows you to configure Tonegram for your particular system";
constexpr std::string_view TITLE_1 = "               KEYTUNE version 1.0 (use with Tonegram 1.0 only!)";
constexpr std::string_view HEADING = "Select which options to configure:";
constexpr std::string_view ITEMS[] = {"Global options (USERCFG.TGM)", "Contest-program specific options"};
constexpr std::string_view EXIT_BAR =
    " Arrow keys = move; ENTER = select; ESC = exit program; F2 = Toggle color/mono  ";
constexpr std::string_view PREVIOUS_MENU_BAR =
    "  Arrow keys = move; ENTER = select; ESC = prev. menu; F2 = Toggle color/mono   ";
constexpr int VISIBLE_ITEMS = 15;
constexpr int ITEM_WIDTH = 60;
constexpr char UP_MARK = 30;
constexpr char DOWN_MARK = 31;
constexpr int MENU_ROW = 7;
constexpr int ITEM_COLUMN = 20;
constexpr int BAR_FIRST_COLUMN = 19;
constexpr int BAR_WIDTH = 35;

// The text must fit inside the 80 columns of the row, because each of its characters also gets its
// own attribute cell.
void put(ExpectedScreen& screen, int column, int row, std::string_view text, std::uint8_t attribute) {
  screen.rows[row].replace(column, text.size(), text);
  for (std::size_t i = 0; i < text.size(); ++i) screen.attributes[row][column + i] = attribute;
}

// The glyph the terminal shows for a character of an expected row.
std::string glyph_of(char character) {
  if (character == UP_MARK) return "▲";
  if (character == DOWN_MARK) return "▼";
  return std::string(1, character);
}

// Two hex digits, background nibble first: 0x1F gives "1F".
std::string hex(std::uint8_t attribute) {
  std::ostringstream out;
  out << std::hex << std::uppercase << (attribute >> 4) << (attribute & 0x0F);
  return out.str();
}

// For MONOCHROME_DISPLAY, the cell must use the terminal's own colours, with reverse and bold
// standing for the attribute. For example, the monochrome bar attribute 0x7F has background 7, so
// it needs reverse, and bit 3 set, so it needs bold. The help bar attribute 0x07 needs neither.
bool attribute_matches(const ScreenCell& cell, std::uint8_t expected, Rendition rendition) {
  if (rendition == Rendition::COLOURS) return cell.attribute() == expected;
  if (rendition == Rendition::CONSOLE_COLOURS) {
    // The console draws its default grey on black in the terminal's defaults, so those defaults
    // are read as 7 on 0 before comparing.
    ScreenCell console = cell;
    if (console.foreground == DEFAULT_COLOUR) console.foreground = 7;
    if (console.background == DEFAULT_COLOUR) console.background = 0;
    return console.attribute() == expected;
  }
  const int background = expected >> 4 & 7;
  return cell.foreground == DEFAULT_COLOUR && cell.background == DEFAULT_COLOUR &&
         cell.reverse == (background != 0 && background != 1) && cell.bold == ((expected & 0x08) != 0);
}

std::string describe(const ScreenCell& cell) {
  std::string text = "'" + cell.glyph + "' ";
  // When attribute() yields a value, the cell is described by its hex digits. Otherwise its two
  // colours are named, with the reverse and bold flags after them.
  if (const auto attribute = cell.attribute()) return text + hex(*attribute);
  text += cell.foreground == DEFAULT_COLOUR ? "default" : std::to_string(cell.foreground);
  text += " on ";
  text += cell.background == DEFAULT_COLOUR ? "default" : std::to_string(cell.background);
  return text + (cell.reverse ? " reverse" : "") + (cell.bold ? " bold" : "");
}

ExpectedScreen blank_screen(const Scheme& scheme) {
  ExpectedScreen screen;
  for (int row = 0; row < ROWS; ++row) {
    screen.rows[row] = std::string(COLUMNS, ' ');
    screen.attributes[row].fill(scheme.screen);
  }
  return screen;
}

// The highlight bar over `width` cells of a row.
void mark_bar(ExpectedScreen& screen, const Scheme& scheme, int row, int width) {
  for (int column = BAR_FIRST_COLUMN; column < BAR_FIRST_COLUMN + width; ++column) {
    std::uint8_t& attribute = screen.attributes[row][column];
    attribute = static_cast<std::uint8_t>((attribute & 0x0F) | scheme.bar_background);
  }
}

}  // namespace

// This compares addresses, so only the MONOCHROME object itself counts as monochrome; a copy of it
// would be read in colours.
Rendition rendition_of(const Scheme& scheme) {
  return &scheme == &MONOCHROME ? Rendition::MONOCHROME_DISPLAY : Rendition::COLOURS;
}

// selected_item must be 0 or 1: the two items sit on rows 7 and 8, and the bar and cursor follow
// the chosen row.
ExpectedScreen main_menu_screen(const Scheme& scheme, int selected_item) {
  ExpectedScreen screen = blank_screen(scheme);
  put(screen, 0, 0, TITLE_0, scheme.screen);
  put(screen, 0, 1, TITLE_1, scheme.screen);
  put(screen, 16, 5, HEADING, scheme.heading);
  for (int item = 0; item < 2; ++item) put(screen, ITEM_COLUMN, MENU_ROW + item, ITEMS[item], scheme.screen);
  put(screen, 0, 23, EXIT_BAR, scheme.help_bar);
  // Row 24 is blank text, yet it still carries the help-bar attribute, so its colour is checked
  // too.
  put(screen, 0, 24, std::string(COLUMNS, ' '), scheme.help_bar);
  mark_bar(screen, scheme, MENU_ROW + selected_item, BAR_WIDTH);
  screen.cursor = CellPosition{.column = ITEM_COLUMN, .row = MENU_ROW + selected_item};
  return screen;
}

// top + 15 must not exceed the 20 lines, and no line may be longer than 60 characters, or the
// padding length goes wrong.
ExpectedScreen option_list_screen(const Scheme& scheme, int top, int bar_row) {
  ExpectedScreen screen = blank_screen(scheme);
  put(screen, 0, 0, TITLE_0, scheme.screen);
  put(screen, 0, 1, TITLE_1, scheme.screen);
  put(screen, 16, 5, OPTION_LIST_HEADING, scheme.heading);
  for (int row = 0; row < VISIBLE_ITEMS; ++row) {
    const std::string_view line = OPTION_LIST_LINES[top + row];
    // Each line splits at its first '='. For a line without one, find returns npos and min turns
    // it into the line length, so the whole line and its padding stay in the screen attribute.
    const std::size_t value = std::min(line.find('='), line.size());
    put(screen, ITEM_COLUMN, MENU_ROW + row, line.substr(0, value), scheme.screen);
    // For example, "Monitor type = COLOR" (20 characters, '=' at 13) puts "Monitor type " at
    // columns 20–32. It then puts "= COLOR" plus 40 blanks, 47 cells, at columns 33–79, in the
    // value attribute.
    const std::string rest = std::string(line.substr(value)) + std::string(ITEM_WIDTH - line.size(), ' ');
    put(screen, ITEM_COLUMN + static_cast<int>(value), MENU_ROW + row, rest,
        value < line.size() ? scheme.value : scheme.screen);
  }
  // The up triangle sits two columns left of the first visible item whenever lines are hidden
  // above.
  if (top > 0) put(screen, ITEM_COLUMN - 2, MENU_ROW, std::string(1, UP_MARK), scheme.screen);
  if (top + VISIBLE_ITEMS < static_cast<int>(OPTION_LIST_LINES.size())) {
    put(screen, ITEM_COLUMN - 2, MENU_ROW + VISIBLE_ITEMS - 1, std::string(1, DOWN_MARK), scheme.screen);
  }
  put(screen, 0, 23, PREVIOUS_MENU_BAR, scheme.help_bar);
  put(screen, 0, 24, std::string(COLUMNS, ' '), scheme.help_bar);
  // The bar is 61 wide from column 19, so it reaches the right edge at column 79.
  mark_bar(screen, scheme, MENU_ROW + bar_row, OPTION_LIST_BAR_WIDTH);
  screen.cursor = CellPosition{.column = ITEM_COLUMN, .row = MENU_ROW + bar_row};
  return screen;
}

// lines must not be empty, since the cursor comes from the last one. There may be at most 25
// lines, each at most 80 characters.
ExpectedScreen start_up_screen(const Scheme& scheme, const std::vector<std::string>& lines) {
  ExpectedScreen screen = blank_screen(scheme);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    put(screen, 0, static_cast<int>(row), lines[row], scheme.screen);
  }
  screen.cursor =
      CellPosition{.column = static_cast<int>(lines.back().size()), .row = static_cast<int>(lines.size()) - 1};
  return screen;
}

::testing::AssertionResult shows(const PtyTerminal& terminal, const ExpectedScreen& expected, Rendition rendition) {
  // The fixed grids only describe an 80x25 screen, so any other size fails before any cell is
  // read.
  if (terminal.screen().columns() != COLUMNS || terminal.screen().rows() != ROWS) {
    return ::testing::AssertionFailure() << "the terminal is not 80x25";
  }
  std::ostringstream differences;
  int count = 0;
  for (int row = 0; row < ROWS; ++row) {
    for (int column = 0; column < COLUMNS; ++column) {
      const ScreenCell cell = terminal.cell(column, row);
      const std::uint8_t attribute = expected.attributes[row][column];
      const std::string glyph = glyph_of(expected.rows[row][column]);
      if (cell.glyph == glyph && attribute_matches(cell, attribute, rendition)) continue;
      // Every differing cell is counted, but only the first 12 are described, so a wholly wrong
      // screen still gives a readable message.
      if (++count <= MAX_REPORTED_CELLS) {
        differences << "\n  column " << column << " row " << row << ": expected '" << glyph << "' " << hex(attribute)
                    << ", shown " << describe(cell);
      }
    }
  }
  const CellPosition cursor = terminal.cursor();
  // The cells and the cursor must both match. When both differ, the message reports both.
  if (count == 0 && cursor == expected.cursor) return ::testing::AssertionSuccess();
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  if (count > 0) result << count << " cells differ:" << differences.str() << "\n";
  if (cursor != expected.cursor) {
    result << "cursor at column " << cursor.column << " row " << cursor.row << ", expected column "
           << expected.cursor.column << " row " << expected.cursor.row << "\n";
  }
  return result;
}

::testing::AssertionResult wait_for_screen(PtyTerminal& terminal, const ExpectedScreen& expected, Rendition rendition,
                                           std::string_view what, Milliseconds timeout) {
  ::testing::AssertionResult waited =
      terminal.wait_until([&] { return static_cast<bool>(shows(terminal, expected, rendition)); }, timeout, what);
  // The comparison runs once more after the timeout, so the listed cells describe the screen as it
  // stands when the wait gave up.
  if (!waited) waited << shows(terminal, expected, rendition).message();
  return waited;
}

namespace {

::testing::AssertionResult shows_plain_blank_cells(const PtyTerminal& terminal) {
  // This uses the terminal's own size, not 80x25. It stops at the first cell that is not a plain
  // blank. Bold is not checked.
  for (int row = 0; row < terminal.screen().rows(); ++row) {
    for (int column = 0; column < terminal.screen().columns(); ++column) {
      const ScreenCell cell = terminal.cell(column, row);
      const bool grey_on_black = (cell.foreground == 7 || cell.foreground == DEFAULT_COLOUR) &&
                                 (cell.background == 0 || cell.background == DEFAULT_COLOUR) && !cell.reverse;
      if (cell.glyph != " " || !grey_on_black) {
        return ::testing::AssertionFailure()
               << "column " << column << " row " << row << " shows " << describe(cell) << "\n"
               << terminal.report();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult shows_plain_blank_screen(const PtyTerminal& terminal) {
  // The cells come first, so a failure names a cell before the cursor is looked at.
  if (::testing::AssertionResult cells = shows_plain_blank_cells(terminal); !cells) return cells;
  if (terminal.cursor() != CellPosition{}) {
    return ::testing::AssertionFailure() << "the cursor is not top left\n" << terminal.report();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult shows_screen_from_before(const PtyTerminal& terminal,
                                                    const std::vector<std::string>& lines_below) {
  // The expected text starts from the rows and cursor that were there before the program ran. Each
  // printed line then replaces the cursor's row, padded to the full width, and the cursor moves
  // down one row. For instance, with the cursor at row 3 and one line below, row 3 becomes that
  // line and the cursor is expected at row 4, in the same column. A line must be no wider than the
  // terminal.
  const ScreenText& before = terminal.screen_before();
  const int rows = terminal.screen().rows();
  std::vector<std::string> expected = before.rows;
  CellPosition cursor = before.cursor;
  for (const std::string& line : lines_below) {
    // Lines below the last row are dropped, because no scrolling is modelled.
    if (cursor.row >= rows) break;
    expected[cursor.row] = line + std::string(static_cast<std::size_t>(terminal.screen().columns()) - line.size(), ' ');
    ++cursor.row;
  }
  for (int row = 0; row < rows; ++row) {
    if (terminal.row_text(row) != expected[row]) {
      return ::testing::AssertionFailure() << "row " << row << " is not \"" << expected[row] << "\"\n"
                                           << terminal.report();
    }
  }
  if (terminal.cursor() != cursor) {
    return ::testing::AssertionFailure() << "the cursor is not at column " << cursor.column << " row " << cursor.row
                                         << "\n"
                                         << terminal.report();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult shows_size_message(const PtyTerminal& terminal) {
  const std::string blank(static_cast<std::size_t>(terminal.screen().columns()), ' ');
  std::vector<std::string> lines;
  for (int row = 0; row < terminal.screen().rows(); ++row) {
    if (terminal.row_text(row) != blank) lines.push_back(terminal.row_text(row));
  }
  // Exactly one non-blank row must hold both "80" and "25", in any position and in any form.
  if (lines.size() == 1 && lines[0].find("80") != std::string::npos && lines[0].find("25") != std::string::npos) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no single line asking for 80x25\n" << terminal.report();
}

void press_keys(PtyTerminal& terminal, std::initializer_list<std::string_view> keys) {
  constexpr Milliseconds AFTER_LONE_ESC{120};
  for (const std::string_view key : keys) {
    terminal.send(key);
    // The pause comes only after a key that is exactly the lone Esc. Keys whose sequences begin
    // with Esc, such as the arrows, are sent without a pause.
    if (key == keys::ESC) terminal.idle(AFTER_LONE_ESC);
  }
}

::testing::AssertionResult wait_for_text(PtyTerminal& terminal, std::string_view text, Milliseconds timeout) {
  return terminal.wait_until(
      [&] {
        // The text must fit within one row; text wrapped across two rows is not found.
        for (int row = 0; row < terminal.screen().rows(); ++row) {
          if (terminal.row_text(row).find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeout, "\"" + std::string(text) + "\" on the screen");
}

// Every BEL byte counts, wherever it appears in the output.
int bells(std::string_view output) { return static_cast<int>(std::count(output.begin(), output.end(), '\a')); }

PtyOptions keytune_options(std::string term, std::vector<std::string> environment) {
  PtyOptions options;
  options.program = KEYTUNE_BINARY;
  options.term = std::move(term);
  options.environment = std::move(environment);
  options.files = default_option_files();
  options.shown_before = SHELL_TRANSCRIPT;
  return options;
}

void KeytuneMenuTest::SetUp() {
  // Each test of the fixture begins only once the colour menu with the bar on item 0 is on screen.
  // ASSERT ends the test there if it never appears.
  ASSERT_TRUE(wait_for_screen(terminal_, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the top-level menu"));
}

}  // namespace keytune::e2e
