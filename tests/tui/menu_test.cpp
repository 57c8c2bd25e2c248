/*
 * Checks the menu: menu_setup draws a level's items from row 7 and column 20 in a 15-row page,
 * menu_choose moves a bar over them with Up and Down until a key ends the choice, and menu_draw
 * and menu_keep_bar_within redraw one item or pull a level's position back onto the list. Each
 * level keeps its own top and cursor in tui_state.menu, and the chosen item is top plus cursor.
 * Runs that must be seen mid-way press too few keys, so the terminal throws ScriptEnded at the
 * next key wait and the last shown frame is read back through shown_attribute.
 */
#include "tui/menu.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/screen_test_fixture.h"
#include "support/shown_screen.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune::testing {
namespace {

// Failure messages name a parameterised case by its name, not by its bytes.
template <typename Case>
requires requires(const Case& c) { std::string(c.name); }
// The requires clause limits this to cases with a name field, so the unnamed BarWidthCase and
// ScrollCase keep the default printing.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Rows 7 through 21 make a page of 15 items, so the last row shows item top + 14.
constexpr int FIRST_ROW = 7;
constexpr int LAST_ROW = 21;
// Drawn in column 18 of the first row when items lie above the page and of the last row when items
// lie below it.
constexpr std::uint8_t UP_MARK = 30;
constexpr std::uint8_t DOWN_MARK = 31;

// The colour scheme unless a test switches: screen text 0x1F, values 0x17,
// bar background 0x40 over the normal 0x10.
class MenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    tui_state.colour_flag = 1;
  }

  static void fill_items(int count) {
    // Each line is bounded by MENU_ITEM_LENGTH, terminator included.
    for (int i = 0; i < count; ++i) std::snprintf(tui_state.menu_items[i], MENU_ITEM_LENGTH, "Item %d", i);
  }

  // Presses the keys and runs the menu until the script runs out, so that
  // the state and the last shown frame can be read in the middle of a run.
  void run_until_script_ends(std::initializer_list<std::string_view> keys) {
    terminal.press(keys);
    EXPECT_THROW(menu_choose(), ScriptEnded);
  }

  MenuChoice run(std::initializer_list<std::string_view> keys) {
    terminal.press(keys);
    return menu_choose();
  }

  // Screen rows that showed a bar in the last frame the user saw.
  std::vector<int> shown_bar_rows() const {
    std::vector<int> rows;
    for (int row = 0; row < 25; ++row) {
      // Column 20 is the first text column; a bar sets the background bits under mask 0x70 to 0x40
      // whatever the foreground.
      if ((shown_attribute(terminal, 20, row) & 0x70) == 0x40) rows.push_back(row);
    }
    return rows;
  }

  // Reads the current text memory rather than a shown frame, for checks after menu_choose has
  // returned.
  static std::vector<int> bar_rows_now() {
    std::vector<int> rows;
    for (int row = 0; row < 25; ++row) {
      if ((attribute_at(20, row) & 0x70) == 0x40) rows.push_back(row);
    }
    return rows;
  }

  // cursor is the bar's row within the page, 0 to 14, and top the first item shown; both persist
  // per level between calls.
  static std::int16_t cursor(int level) { return tui_state.menu.menu_cursor[static_cast<std::size_t>(level)]; }
  static std::int16_t top(int level) { return tui_state.menu.menu_top[static_cast<std::size_t>(level)]; }
};

TEST_F(MenuTest, SetupDrawsTheItemsAndBlanksTheRestOfTheirRows) {
  fill_items(2);

  menu_setup(0, 2, 35);

  EXPECT_EQ(screen_text(20, 7, 60), "Item 0" + std::string(54, ' '));
  EXPECT_EQ(screen_text(20, 8, 60), "Item 1" + std::string(54, ' '));
  // screen_text shows cells holding 0 as blanks, so these checks tell the cleared rest of the row
  // from spaces: it is set to 0 in 0x1F out to column 79.
  for (int column = 26; column < 80; ++column) EXPECT_EQ(character_at(column, 7), 0) << "column " << column;
  for (int column = 20; column < 80; ++column) EXPECT_EQ(attribute_at(column, 7), 0x1F) << "column " << column;
  EXPECT_EQ(character_at(19, 7), 0) << "the bar column holds no text";
  EXPECT_EQ(attribute_at(19, 7), 0x00) << "and is not drawn";
  EXPECT_EQ(screen_row(9), std::string(80, ' ')) << "rows below the last item are not touched";
  EXPECT_EQ(attribute_at(20, 9), 0x00);
}

TEST_F(MenuTest, TwoItemMenuStopsAtBothEndsAndShowsNoScrollMarks) {
  fill_items(2);
  menu_setup(0, 2, 35);

  run_until_script_ends({"Up"});
  EXPECT_EQ(cursor(0), 0);
  EXPECT_EQ(shown_bar_rows(), std::vector<int>{7});
  menu_mark_row(cursor(0));

  run_until_script_ends({"Down", "Down", "Down"});
  EXPECT_EQ(cursor(0), 1);
  EXPECT_EQ(top(0), 0);
  EXPECT_EQ(shown_bar_rows(), std::vector<int>{8});

  // With all items on one page neither mark is drawn, though both mark cells are still written as
  // 0 in 0x1F.
  for (const int row : {FIRST_ROW, LAST_ROW}) {
    EXPECT_EQ(character_at(18, row), 0) << "row " << row;
    EXPECT_EQ(attribute_at(18, row), 0x1F) << "row " << row;
  }
}

struct BarWidthCase {
  std::uint16_t width;
  int last_column;
};

class BarWidthTest : public MenuTest, public ::testing::WithParamInterface<BarWidthCase> {};

TEST_P(BarWidthTest, BarCoversItsWidthFromColumn19WithTheCursorOnColumn20) {
  fill_items(3);
  menu_setup(2, 3, GetParam().width);

  run_until_script_ends({"Down"});

  // The bar starts one column left of the text: width 35 covers 19 to 19 + 35 - 1 = 53, and width
  // 61 reaches column 79, the row's last, leaving nothing after it to check.
  const auto attribute = [this](int column) { return shown_attribute(terminal, column, 8); };
  EXPECT_EQ(attribute(18), 0x00);
  EXPECT_EQ(attribute(19), 0x40) << "blank cell under the bar";
  for (int column = 20; column <= GetParam().last_column; ++column)
    EXPECT_EQ(attribute(column), 0x4F) << "column " << column;
  if (GetParam().last_column < 79) {
    EXPECT_EQ(attribute(GetParam().last_column + 1), 0x1F);
  }
  EXPECT_EQ(terminal.cursor_column, 20);
  EXPECT_EQ(terminal.cursor_row, 8);
}

INSTANTIATE_TEST_SUITE_P(Widths, BarWidthTest,
                         ::testing::Values(BarWidthCase{35, 53}, BarWidthCase{48, 66}, BarWidthCase{61, 79}),
                         [](const auto& info) { return "width_" + std::to_string(info.param.width); });

struct ScrollCase {
  int downs;
  int top;
  int cursor;
  std::uint8_t up_mark;
  std::uint8_t down_mark;
};

class ScrollTest : public MenuTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, DownScrollsATwentyItemListOneItemAtATime) {
  const ScrollCase& c = GetParam();
  fill_items(20);
  menu_setup(1, 20, 61);

  for (int i = 0; i < c.downs; ++i) terminal.press("Down");
  EXPECT_THROW(menu_choose(), ScriptEnded);

  EXPECT_EQ(top(1), c.top);
  EXPECT_EQ(cursor(1), c.cursor);
  EXPECT_EQ(shown_bar_rows(), std::vector<int>{FIRST_ROW + c.cursor});
  // Pads to eight cells: Item 0 plus two blanks against Item 10 plus one.
  EXPECT_EQ(screen_text(20, FIRST_ROW, 8), "Item " + std::to_string(c.top) + (c.top < 10 ? "  " : " "));
  EXPECT_EQ(screen_text(20, LAST_ROW, 8), "Item " + std::to_string(c.top + 14) + (c.top + 14 < 10 ? "  " : " "));
  EXPECT_EQ(character_at(18, FIRST_ROW), c.up_mark);
  EXPECT_EQ(character_at(18, LAST_ROW), c.down_mark);
  EXPECT_EQ(attribute_at(18, FIRST_ROW), 0x1F);
  EXPECT_EQ(attribute_at(18, LAST_ROW), 0x1F);
}

// Twenty items give a last top of 20 - 15 = 5: 14 downs walk the bar to row 14, each further down
// scrolls by one, and from 19 downs on the page stays put with only the up mark.
INSTANTIATE_TEST_SUITE_P(Downs, ScrollTest,
                         ::testing::Values(ScrollCase{0, 0, 0, 0, DOWN_MARK}, ScrollCase{14, 0, 14, 0, DOWN_MARK},
                                           ScrollCase{15, 1, 14, UP_MARK, DOWN_MARK},
                                           ScrollCase{18, 4, 14, UP_MARK, DOWN_MARK}, ScrollCase{19, 5, 14, UP_MARK, 0},
                                           ScrollCase{30, 5, 14, UP_MARK, 0}),
                         [](const auto& info) { return std::to_string(info.param.downs) + "_downs"; });

TEST_F(MenuTest, UpOnTheFirstVisibleRowScrollsBackByOneItem) {
  fill_items(20);
  // Positions are set before menu_setup, which draws from them.
  tui_state.menu.menu_top[1] = 3;
  menu_setup(1, 20, 61);
  EXPECT_EQ(screen_text(20, FIRST_ROW, 6), "Item 3");

  run_until_script_ends({"Up"});
  // Up on cursor 0 moves top from 3 to 2, so the last row now shows 2 + 14 = 16.
  EXPECT_EQ(top(1), 2);
  EXPECT_EQ(cursor(1), 0);
  EXPECT_EQ(screen_text(20, FIRST_ROW, 6), "Item 2");
  EXPECT_EQ(screen_text(20, LAST_ROW, 7), "Item 16");
  EXPECT_EQ(shown_bar_rows(), std::vector<int>{FIRST_ROW});
  EXPECT_EQ(character_at(18, FIRST_ROW), UP_MARK);
  menu_mark_row(cursor(1));

  // Two Ups reach top 0; the third changes nothing, and the up mark is cleared.
  run_until_script_ends({"Up", "Up", "Up"});
  EXPECT_EQ(top(1), 0);
  EXPECT_EQ(cursor(1), 0);
  EXPECT_EQ(character_at(18, FIRST_ROW), 0) << "no items above any more";
}

TEST_F(MenuTest, UpInsideTheVisibleRowsMovesOnlyTheBar) {
  fill_items(20);
  tui_state.menu.menu_top[1] = 3;
  tui_state.menu.menu_cursor[1] = 5;
  menu_setup(1, 20, 61);

  run_until_script_ends({"Up", "Up"});

  EXPECT_EQ(top(1), 3);
  EXPECT_EQ(cursor(1), 3);
  // Cursor 3 puts the bar on row 7 + 3 = 10 with the page unmoved.
  EXPECT_EQ(shown_bar_rows(), std::vector<int>{10});
}

constexpr MenuChoice::Kind ENTER = MenuChoice::Kind::ENTER;
constexpr MenuChoice::Kind SPACE = MenuChoice::Kind::SPACE;
constexpr MenuChoice::Kind ESCAPE = MenuChoice::Kind::ESCAPE;
constexpr MenuChoice::Kind SCHEME_SWITCHED = MenuChoice::Kind::SCHEME_SWITCHED;
constexpr MenuChoice::Kind HELP = MenuChoice::Kind::HELP;

struct ResultCase {
  const char* name;
  std::vector<std::string_view> keys;
  MenuChoice choice;
};

class ResultTest : public MenuTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultTest, ChooseReturnsTheChoiceAndRemovesTheBar) {
  fill_items(20);
  menu_setup(1, 20, 61);
  for (std::string_view key : GetParam().keys) terminal.press(key);

  EXPECT_EQ(menu_choose(), GetParam().choice);

  // Every way out removes the bar, and each queued key is read.
  EXPECT_EQ(bar_rows_now(), std::vector<int>{});
  EXPECT_EQ(terminal.keys_left(), 0u);
}

// Sixteen downs on twenty items leave top 2 and cursor 14, so Enter reports item 16; Ctrl-M counts
// as Enter, and F1 and F2 report their own kinds with the bar's item.
INSTANTIATE_TEST_SUITE_P(Keys, ResultTest,
                         ::testing::Values(ResultCase{"enter_on_item_0", {"Enter"}, {ENTER, 0}},
                                           ResultCase{"space_on_item_7",
                                                      {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Space"},
                                                      {SPACE, 7}},
                                           ResultCase{"esc_on_item_0", {"Esc"}, {ESCAPE, 0}},
                                           ResultCase{"esc_on_item_3", {"Down", "Down", "Down", "Esc"}, {ESCAPE, 3}},
                                           ResultCase{
                                               "enter_on_a_scrolled_item",
                                               {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
                                                "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"},
                                               {ENTER, 16}},
                                           ResultCase{"ctrl_m_is_enter", {"Down", "Ctrl-M"}, {ENTER, 1}},
                                           ResultCase{"f2", {"Down", "F2"}, {SCHEME_SWITCHED, 1}},
                                           ResultCase{"f1_asks_for_help", {"Down", "Down", "F1"}, {HELP, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, EscLeavesWhateverTheScrollPosition) {
  fill_items(20);
  tui_state.menu.menu_top[1] = 5;
  tui_state.menu.menu_cursor[1] = 14;
  menu_setup(1, 20, 61);

  EXPECT_EQ(run({"Esc"}).kind, ESCAPE);
  EXPECT_EQ(top(1), 5);
  EXPECT_EQ(cursor(1), 14);
}

TEST_F(MenuTest, F2SwitchesTheSchemeAfterRemovingTheBarAndASecondF2SwitchesBack) {
  fill_items(5);
  menu_setup(1, 5, 61);

  EXPECT_EQ(run({"Down", "Down", "F2"}).kind, SCHEME_SWITCHED);
  EXPECT_EQ(tui_state.colour_flag, 0);
  // Flag 1 had drawn the row in 0x1F, so removing the bar restores that, and column 19 takes the
  // normal background 0x10.
  EXPECT_EQ(attribute_at(20, 9), 0x1F) << "the bar is removed in the scheme it was drawn in";
  EXPECT_EQ(attribute_at(19, 9), 0x10);
  EXPECT_EQ(screen_text(20, 9, 6), "Item 2") << "nothing is redrawn";

  menu_setup(1, 5, 61);
  // Redrawn under flag 0 the row takes 0x0F; the second F2 flips the flag back but, redrawing
  // nothing, leaves 0x0F on screen.
  EXPECT_EQ(attribute_at(20, 9), 0x0F);
  EXPECT_EQ(run({"F2"}).kind, SCHEME_SWITCHED);
  EXPECT_EQ(tui_state.colour_flag, 1);
  EXPECT_EQ(attribute_at(20, 9), 0x0F);
  EXPECT_EQ(cursor(1), 2) << "the bar stays on its row";
}

TEST_F(MenuTest, EachLevelKeepsItsPositionAcrossOtherMenus) {
  fill_items(20);
  menu_setup(1, 20, 61);
  // Eighteen downs give top 4 and cursor 14; six Ups then move only the bar, to cursor 8, which is
  // item 12.
  for (int i = 0; i < 18; ++i) terminal.press("Down");
  for (int i = 0; i < 6; ++i) terminal.press("Up");
  EXPECT_EQ(run({"Esc"}).kind, ESCAPE);
  EXPECT_EQ(top(1), 4);
  EXPECT_EQ(cursor(1), 8);

  // Levels 3 and 0 run in between with their own positions and must leave level 1's alone.
  fill_items(3);
  menu_setup(3, 3, 61);
  EXPECT_EQ(run({"Down", "Down", "Enter"}), (MenuChoice{ENTER, 2}));
  menu_setup(0, 2, 35);
  EXPECT_EQ(run({"Down", "Enter"}), (MenuChoice{ENTER, 1}));

  fill_items(20);
  menu_setup(1, 20, 61);
  // Level 1 comes back at top 4, with the up mark since items lie above.
  EXPECT_EQ(screen_text(20, FIRST_ROW, 6), "Item 4");
  EXPECT_EQ(character_at(18, FIRST_ROW), UP_MARK);
  EXPECT_EQ(run({"Enter"}), (MenuChoice{ENTER, 12}));
}

TEST_F(MenuTest, ValuesAreColouredFromTheFirstEqualsSign) {
  std::snprintf(tui_state.menu_items[0], MENU_ITEM_LENGTH, "Clear-key = %s", "F1");
  std::snprintf(tui_state.menu_items[1], MENU_ITEM_LENGTH, "%s", "a=b=c");
  std::snprintf(tui_state.menu_items[2], MENU_ITEM_LENGTH, "%s", "No value here");

  menu_setup(1, 3, 61);

  EXPECT_EQ(screen_text(20, 7, 15), "Clear-key = F1 ");
  // In Clear-key = F1 the first = is at offset 10, so the value colour starts at column 30 and
  // runs to the end of the row; in a=b=c it starts at 21 and later signs change nothing.
  for (int column = 20; column < 30; ++column) EXPECT_EQ(attribute_at(column, 7), 0x1F) << "column " << column;
  for (int column = 30; column < 80; ++column) EXPECT_EQ(attribute_at(column, 7), 0x17) << "column " << column;
  EXPECT_EQ(attribute_at(20, 8), 0x1F);
  for (int column = 21; column < 80; ++column) EXPECT_EQ(attribute_at(column, 8), 0x17) << "column " << column;
  for (int column = 20; column < 80; ++column) EXPECT_EQ(attribute_at(column, 9), 0x1F) << "column " << column;
}

TEST_F(MenuTest, ValueColourFollowsTheSchemeInForce) {
  std::snprintf(tui_state.menu_items[0], MENU_ITEM_LENGTH, "Speed = %d", 25);
  tui_state.colour_flag = 0;

  menu_setup(1, 1, 61);

  // Under flag 0 the name, the value and the blanked rest of the row all use 0x0F.
  EXPECT_EQ(attribute_at(20, 7), 0x0F);
  EXPECT_EQ(attribute_at(26, 7), 0x0F);
  EXPECT_EQ(attribute_at(79, 7), 0x0F);
}

TEST_F(MenuTest, OnlyTheFirst60CharactersOfALineAreShown) {
  // Columns 20 to 79 hold 60 cells, so Y at offset 59 lands on column 79 and everything after it
  // is dropped.
  const std::string line = std::string(59, 'x') + "YZZZZZZZZZZZZZZ";  // 75 characters
  std::snprintf(tui_state.menu_items[0], MENU_ITEM_LENGTH, "%s", line.c_str());

  menu_setup(1, 1, 61);

  EXPECT_EQ(screen_text(20, 7, 60), line.substr(0, 60));
  EXPECT_EQ(screen_row(8), std::string(80, ' ')) << "nothing runs over into the next row";
}

TEST_F(MenuTest, HighCharacterCodesAreDrawnInTheLinesAttribute) {
  std::snprintf(tui_state.menu_items[0], MENU_ITEM_LENGTH, "%s", "\x80\xb0 = \xdb\xff");

  menu_setup(1, 1, 61);

  // The last entry is the first blanked cell: character 0, still in the value colour.
  const std::vector<std::pair<std::uint8_t, std::uint8_t>> expected = {
      {0x80, 0x1F}, {0xB0, 0x1F}, {' ', 0x1F}, {'=', 0x17}, {' ', 0x17}, {0xDB, 0x17}, {0xFF, 0x17}, {0, 0x17}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(character_at(20 + static_cast<int>(i), 7), expected[i].first) << "position " << i;
    EXPECT_EQ(attribute_at(20 + static_cast<int>(i), 7), expected[i].second) << "position " << i;
  }
}

TEST_F(MenuTest, DrawingOneItemRedrawsOnlyItsRow) {
  fill_items(20);
  tui_state.menu.menu_top[1] = 2;
  menu_setup(1, 20, 61);
  // A mark written by hand in the scroll-mark cell shows whether menu_draw touches it.
  put_cell(18, FIRST_ROW, 'M', 0x1F);
  const TextMemory before = text_memory();

  std::snprintf(tui_state.menu_items[5], MENU_ITEM_LENGTH, "Changed = yes");
  // With top 2, item 5 sits on row 7 + 5 - 2 = 10, the only row allowed to change.
  menu_draw(5);

  EXPECT_EQ(screen_text(20, 10, 14), "Changed = yes ");
  // The = at offset 8 starts the value colour at column 28.
  EXPECT_EQ(attribute_at(28, 10), 0x17);
  for (std::size_t cell = 0; cell < before.size(); ++cell) {
    if (cell / 80 != 10) {
      EXPECT_EQ(text_memory()[cell], before[cell]) << "column " << cell % 80 << " row " << cell / 80;
    }
  }
  EXPECT_EQ(character_at(18, FIRST_ROW), 'M') << "scroll marks are drawn only with the whole list";
}

class IgnoredKeyTest : public MenuTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(IgnoredKeyTest, KeyLeavesTheBarWhereItIs) {
  fill_items(20);
  menu_setup(1, 20, 61);

  run_until_script_ends({"Down", "Down", "Down", GetParam()});

  EXPECT_EQ(top(1), 0);
  EXPECT_EQ(cursor(1), 3);
  EXPECT_EQ(shown_bar_rows(), std::vector<int>{10});
  EXPECT_EQ(screen_text(20, FIRST_ROW, 6), "Item 0");
}

INSTANTIATE_TEST_SUITE_P(Keys, IgnoredKeyTest,
                         ::testing::Values("PgUp", "PgDn", "Home", "End", "Left", "Right", "Ins", "Del", "F3",
                                           "Ctrl-PgDn", "Alt-X", "a", "Z", "1", "=", "Tab", "Backspace", "Ctrl-C"),
                         [](const auto& info) {
                           // Key names such as Ctrl-PgDn and = hold characters a test name may
                           // not, so each becomes _ and the index keeps the names apart.
                           std::string name;
                           for (const char c : info.param)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name + "_" + std::to_string(info.index);
                         });

// A list may hold more items than the 64 lines that are always there, and
// more than 255.
TEST_F(MenuTest, ALongListReportsEveryItemByKind) {
  // make_room grows the item store before fill_items writes 400 lines into it.
  tui_state.menu_items.make_room(400);
  fill_items(400);
  tui_state.menu.menu_top[2] = 380;
  tui_state.menu.menu_cursor[2] = 5;
  menu_setup(2, 400, 48);
  EXPECT_EQ(screen_text(20, FIRST_ROW, 8), "Item 380");
  EXPECT_EQ(screen_text(20, FIRST_ROW + 14, 8), "Item 394");

  terminal.press({"Enter"});
  MenuChoice choice = menu_choose();
  EXPECT_EQ(choice.kind, MenuChoice::Kind::ENTER);
  // Top 380 plus cursor 5 gives item 385, a number past 255.
  EXPECT_EQ(choice.item, 385);

  tui_state.menu.menu_top[2] = 250;
  tui_state.menu.menu_cursor[2] = 5;
  menu_setup(2, 400, 48);
  terminal.press({"Space"});
  choice = menu_choose();
  EXPECT_EQ(choice.kind, MenuChoice::Kind::SPACE);
  // 250 + 5 = 255; F2 afterwards still reports its kind at this level.
  EXPECT_EQ(choice.item, 255);
  terminal.press({"F2"});
  EXPECT_EQ(menu_choose().kind, MenuChoice::Kind::SCHEME_SWITCHED);
}

struct KeepWithinCase {
  const char* name;
  int top;
  int cursor;
  int count;
  int new_top;
  int new_cursor;
};

class KeepWithinTest : public MenuTest, public ::testing::WithParamInterface<KeepWithinCase> {};

TEST_P(KeepWithinTest, TheBarEndsOnAnItem) {
  const KeepWithinCase& c = GetParam();
  tui_state.menu.menu_top[2] = c.top;
  tui_state.menu.menu_cursor[2] = c.cursor;
  menu_keep_bar_within(2, c.count);
  EXPECT_EQ(top(2), c.new_top);
  EXPECT_EQ(cursor(2), c.new_cursor);
}

// Read together, the cases expect top to be pulled back to at most count - 15, or 0 for shorter
// lists, the cursor to follow so the same item stays under the bar, then the bar to stop on the
// last item: top 10 and cursor 14 over 18 items become top 3, item 24 becomes cursor 21 and is
// clamped to 14, item 17.
INSTANTIATE_TEST_SUITE_P(Cases, KeepWithinTest,
                         ::testing::Values(KeepWithinCase{"on_an_item_stays", 3, 10, 20, 3, 10},
                                           KeepWithinCase{"on_the_last_item_stays", 0, 4, 5, 0, 4},
                                           KeepWithinCase{"short_list", 0, 4, 2, 0, 1},
                                           KeepWithinCase{"one_item_left", 5, 14, 1, 0, 0},
                                           KeepWithinCase{"scrolled_list_shows_its_last_page", 10, 14, 18, 3, 14},
                                           KeepWithinCase{"scrolled_to_a_short_list", 10, 14, 9, 0, 8},
                                           KeepWithinCase{"scrolled_bar_on_an_item_keeps_it", 6, 0, 12, 0, 6},
                                           KeepWithinCase{"scrolled_past_the_end_comes_back", 8, 2, 20, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keytune::testing
