#include "e2e/keytune_screens.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "e2e/option_files.h"

namespace keytune::e2e {

namespace {

constexpr int COLUMNS = 80;
constexpr int ROWS = 25;
constexpr int MAX_REPORTED_CELLS = 12;

constexpr std::string_view TITLE_0 =
    "      KEYTUNE allows you to configure Tonegram for your particular system";
constexpr std::string_view TITLE_1 =
    "               KEYTUNE version 1.0 (use with Tonegram 1.0 only!)";
constexpr std::string_view HEADING = "Select which options to configure:";
constexpr std::string_view ITEMS[] = {"Global options (USERCFG.TGM)",
                                      "Contest-program specific options"};
constexpr std::string_view EXIT_BAR =
    " Arrow keys = move; ENTER = select; ESC = exit program; F2 = Toggle color/mono  ";
constexpr int MENU_ROW = 7;
constexpr int ITEM_COLUMN = 20;
constexpr int BAR_FIRST_COLUMN = 19;
constexpr int BAR_WIDTH = 35;

void put(ExpectedScreen& screen, int column, int row, std::string_view text,
         std::uint8_t attribute) {
  screen.rows[row].replace(column, text.size(), text);
  for (std::size_t i = 0; i < text.size(); ++i) screen.attributes[row][column + i] = attribute;
}

std::string hex(std::uint8_t attribute) {
  std::ostringstream out;
  out << std::hex << std::uppercase << (attribute >> 4) << (attribute & 0x0F);
  return out.str();
}

bool attribute_matches(const ScreenCell& cell, std::uint8_t expected, Rendition rendition) {
  const bool plain = cell.foreground == DEFAULT_COLOUR && cell.background == DEFAULT_COLOUR;
  if (plain && rendition == Rendition::COLOURS_OR_PLAIN) {
    return cell.reverse == ((expected & 0x70) != 0);
  }
  return cell.attribute() == expected;
}

std::string describe(const ScreenCell& cell) {
  std::string text = "'" + cell.glyph + "' ";
  if (const auto attribute = cell.attribute()) return text + hex(*attribute);
  text += cell.foreground == DEFAULT_COLOUR ? "default" : std::to_string(cell.foreground);
  text += " on ";
  text += cell.background == DEFAULT_COLOUR ? "default" : std::to_string(cell.background);
  return text + (cell.reverse ? " reverse" : "");
}

ExpectedScreen blank_screen(const Scheme& scheme) {
  ExpectedScreen screen;
  for (int row = 0; row < ROWS; ++row) {
    screen.rows[row] = std::string(COLUMNS, ' ');
    screen.attributes[row].fill(scheme.screen);
  }
  return screen;
}

}  // namespace

ExpectedScreen main_menu_screen(const Scheme& scheme, int selected_item) {
  ExpectedScreen screen = blank_screen(scheme);
  put(screen, 0, 0, TITLE_0, scheme.screen);
  put(screen, 0, 1, TITLE_1, scheme.screen);
  put(screen, 16, 5, HEADING, scheme.heading);
  for (int item = 0; item < 2; ++item)
    put(screen, ITEM_COLUMN, MENU_ROW + item, ITEMS[item], scheme.screen);
  put(screen, 0, 23, EXIT_BAR, scheme.help_bar);
  put(screen, 0, 24, std::string(COLUMNS, ' '), scheme.help_bar);
  auto& bar_row = screen.attributes[MENU_ROW + selected_item];
  for (int column = BAR_FIRST_COLUMN; column < BAR_FIRST_COLUMN + BAR_WIDTH; ++column) {
    bar_row[column] = static_cast<std::uint8_t>((bar_row[column] & 0x0F) | scheme.bar_background);
  }
  screen.cursor = CellPosition{.column = ITEM_COLUMN, .row = MENU_ROW + selected_item};
  return screen;
}

ExpectedScreen start_up_screen(const Scheme& scheme, const std::vector<std::string>& lines) {
  ExpectedScreen screen = blank_screen(scheme);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    put(screen, 0, static_cast<int>(row), lines[row], scheme.screen);
  }
  screen.cursor = CellPosition{.column = static_cast<int>(lines.back().size()),
                               .row = static_cast<int>(lines.size()) - 1};
  return screen;
}

::testing::AssertionResult shows(const PtyTerminal& terminal, const ExpectedScreen& expected,
                                 Rendition rendition) {
  if (terminal.screen().columns() != COLUMNS || terminal.screen().rows() != ROWS) {
    return ::testing::AssertionFailure() << "the terminal is not 80x25";
  }
  std::ostringstream differences;
  int count = 0;
  for (int row = 0; row < ROWS; ++row) {
    for (int column = 0; column < COLUMNS; ++column) {
      const ScreenCell cell = terminal.cell(column, row);
      const std::uint8_t attribute = expected.attributes[row][column];
      const char glyph = expected.rows[row][column];
      if (cell.glyph == std::string(1, glyph) && attribute_matches(cell, attribute, rendition)) {
        continue;
      }
      if (++count <= MAX_REPORTED_CELLS) {
        differences << "\n  column " << column << " row " << row << ": expected '" << glyph << "' "
                    << hex(attribute) << ", shown " << describe(cell);
      }
    }
  }
  const CellPosition cursor = terminal.cursor();
  if (count == 0 && cursor == expected.cursor) return ::testing::AssertionSuccess();
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  if (count > 0) result << count << " cells differ:" << differences.str() << "\n";
  if (cursor != expected.cursor) {
    result << "cursor at column " << cursor.column << " row " << cursor.row << ", expected column "
           << expected.cursor.column << " row " << expected.cursor.row << "\n";
  }
  return result;
}

::testing::AssertionResult wait_for_screen(PtyTerminal& terminal, const ExpectedScreen& expected,
                                           Rendition rendition, std::string_view what,
                                           Milliseconds timeout) {
  ::testing::AssertionResult waited = terminal.wait_until(
      [&] { return static_cast<bool>(shows(terminal, expected, rendition)); }, timeout, what);
  if (!waited) waited << shows(terminal, expected, rendition).message();
  return waited;
}

namespace {

::testing::AssertionResult shows_plain_blank_cells(const PtyTerminal& terminal) {
  for (int row = 0; row < terminal.screen().rows(); ++row) {
    for (int column = 0; column < terminal.screen().columns(); ++column) {
      const ScreenCell cell = terminal.cell(column, row);
      const bool grey_on_black = (cell.foreground == 7 || cell.foreground == DEFAULT_COLOUR) &&
                                 (cell.background == 0 || cell.background == DEFAULT_COLOUR) &&
                                 !cell.reverse;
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
  if (::testing::AssertionResult cells = shows_plain_blank_cells(terminal); !cells) return cells;
  if (terminal.cursor() != CellPosition{}) {
    return ::testing::AssertionFailure() << "the cursor is not top left\n" << terminal.report();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult shows_size_message(const PtyTerminal& terminal) {
  const std::string blank(static_cast<std::size_t>(terminal.screen().columns()), ' ');
  std::vector<std::string> lines;
  for (int row = 0; row < terminal.screen().rows(); ++row) {
    if (terminal.row_text(row) != blank) lines.push_back(terminal.row_text(row));
  }
  if (lines.size() == 1 && lines[0].find("80") != std::string::npos &&
      lines[0].find("25") != std::string::npos) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no single line asking for 80x25\n" << terminal.report();
}

void press_keys(PtyTerminal& terminal, std::initializer_list<std::string_view> keys) {
  constexpr Milliseconds AFTER_LONE_ESC{120};
  for (const std::string_view key : keys) {
    terminal.send(key);
    if (key == keys::ESC) terminal.idle(AFTER_LONE_ESC);
  }
}

::testing::AssertionResult wait_for_text(PtyTerminal& terminal, std::string_view text,
                                         Milliseconds timeout) {
  return terminal.wait_until(
      [&] {
        for (int row = 0; row < terminal.screen().rows(); ++row) {
          if (terminal.row_text(row).find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeout, "\"" + std::string(text) + "\" on the screen");
}

int bells(std::string_view output) {
  return static_cast<int>(std::count(output.begin(), output.end(), '\a'));
}

PtyOptions keytune_options(std::string term, std::vector<std::string> environment) {
  PtyOptions options;
  options.program = KEYTUNE_BINARY;
  options.term = std::move(term);
  options.environment = std::move(environment);
  options.files = default_option_files();
  return options;
}

void KeytuneMenuTest::SetUp() {
  ASSERT_TRUE(wait_for_screen(terminal_, main_menu_screen(COLOUR, 0), Rendition::COLOURS,
                              "the top-level menu"));
}

}  // namespace keytune::e2e
