// The help texts of every list line and of the CW-character table: each
// line has its own, named as the list names it, with the values the editor
// takes and the built-in value, and each fits the help window whole.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_menu_help.h"
#include "config/contest_option_lines.h"
#include "config/contest_program.h"
#include "config/global_option_lines.h"
#include "config/global_options.h"
#include "config/init_delay.h"
#include "config/option_values.h"
#include "editors/contest_program/option_help.h"
#include "editors/contest_program/selection_help.h"
#include "editors/cw_characters/table_help.h"
#include "editors/global_options/option_help.h"
#include "support/screen_test_fixture.h"
#include "support/shown_screen.h"
#include "tui/help_window.h"
#include "tui/menu.h"

namespace keytune::testing {
namespace {

enum class List { MAIN_MENU, GLOBAL, PROGRAM_SPECIFIC, SELECTION, CONTEST, CW_TABLE };

struct HelpLine {
  List list;
  int line;  // the row or item; for the selection 1 is the new-program line
};

std::vector<HelpLine> every_help_line() {
  std::vector<HelpLine> lines{
      {List::MAIN_MENU, 0}, {List::MAIN_MENU, 1}, {List::SELECTION, 0}, {List::SELECTION, 1}, {List::CW_TABLE, 0}};
  for (int row = 0; row < GLOBAL_OPTION_ROWS; ++row) {
    lines.push_back({List::GLOBAL, row});
    lines.push_back({List::PROGRAM_SPECIFIC, row});
  }
  for (int item = 0; item < CONTEST_OPTION_ITEMS; ++item) lines.push_back({List::CONTEST, item});
  return lines;
}

std::string help_of(const HelpLine& at) {
  switch (at.list) {
    case List::MAIN_MENU: return std::string(main_menu_help(at.line));
    case List::GLOBAL: return global_option_help(at.line, false);
    case List::PROGRAM_SPECIFIC: return global_option_help(at.line, true);
    case List::SELECTION: return std::string(program_selection_help(at.line == 1));
    case List::CONTEST: return contest_option_help(at.line);
    case List::CW_TABLE: return std::string(cw_table_help());
  }
  return {};
}

std::string name_of(const HelpLine& at) {
  constexpr const char* NAMES[] = {"MainMenu",  "GlobalRow",   "ProgramSpecificRow",
                                   "Selection", "ContestItem", "CwTable"};
  return NAMES[static_cast<int>(at.list)] + std::to_string(at.line);
}

// A list line split at its first " = " into label and value; a line
// without one is all label.
struct ListLine {
  std::string label;
  std::string value;
};

ListLine split_line(std::string_view line) {
  const std::size_t equals = line.find(" = ");
  if (equals == std::string_view::npos) return {std::string(line), ""};
  return {std::string(line.substr(0, equals)), std::string(line.substr(equals + 3))};
}

// The line of the list as the built-in record shows it, where the line
// belongs to a record.
std::optional<ListLine> default_line(const HelpLine& at) {
  if (at.list == List::GLOBAL || at.list == List::PROGRAM_SPECIFIC) {
    char line[OPTION_LINE_SIZE];
    global_option_line(DEFAULT_GLOBAL_OPTIONS, at.line, OptionsMode::GLOBAL, line);
    return split_line(line);
  }
  if (at.list == List::CONTEST) {
    char line[WHOLE_CONTEST_LINE_LENGTH];
    whole_contest_option_line(DEFAULT_CONTEST_PROGRAM, at.line, line);
    return split_line(line);
  }
  return std::nullopt;
}

std::vector<std::string> words_of(std::string_view text) {
  std::istringstream stream{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

class HelpTextTest : public ::testing::TestWithParam<HelpLine> {};

TEST_P(HelpTextTest, StartsWithTheNameOfItsLine) {
  const std::string text = help_of(GetParam());
  ASSERT_FALSE(text.empty());
  const std::string heading = text.substr(0, text.find('\n'));
  if (const auto line = default_line(GetParam())) {
    EXPECT_EQ(heading, line->label);
  } else {
    const std::set<std::string> headings{"Global options (USERCFG.TGM)", "Contest-program specific options",
                                         "A contest-program file", "<NEW CONTEST PROGRAM>", "CW-character settings"};
    EXPECT_TRUE(headings.contains(heading)) << heading;
  }
}

TEST_P(HelpTextTest, NamesTheBuiltInValueAsTheListShowsIt) {
  const auto line = default_line(GetParam());
  if (!line || line->value.empty()) GTEST_SKIP() << "a line without a value";
  const std::string text = help_of(GetParam());
  const std::string named = GetParam().list == List::CONTEST ? "Built-in value (CT 8.19): " : "Built-in value: ";
  EXPECT_NE(text.find(named + line->value), std::string::npos) << text;
}

// Only printable ASCII, so that every character shows as itself; every
// word whole on one line of the window, the heading on the first line.
TEST_P(HelpTextTest, FitsTheWindowWithoutCuttingAWord) {
  const std::string text = help_of(GetParam());
  for (const char character : text) {
    EXPECT_TRUE(character == '\n' || (character >= ' ' && character <= '~')) << static_cast<int>(character);
  }
  const WrappedHelp wrapped = wrap_help_text(text);
  EXPECT_EQ(wrapped.heading_lines, 1U);
  std::string shown;
  for (const std::string& line : wrapped.lines) {
    EXPECT_LE(line.size(), HELP_TEXT_WIDTH) << line;
    shown += line + "\n";
  }
  EXPECT_EQ(words_of(shown), words_of(text));
}

TEST_P(HelpTextTest, TellsWhatDefaultIsOnlyInAContestProgramsOwnOptions) {
  const std::string text = help_of(GetParam());
  const bool tells = text.find("DEFAULT: this contest program takes the value from USERCFG.TGM") != std::string::npos;
  EXPECT_EQ(tells, GetParam().list == List::PROGRAM_SPECIFIC);
}

INSTANTIATE_TEST_SUITE_P(Lines, HelpTextTest, ::testing::ValuesIn(every_help_line()),
                         [](const auto& info) { return name_of(info.param); });

TEST(HelpTextsTest, NoTwoLinesShareAText) {
  std::set<std::string> texts;
  for (const HelpLine& at : every_help_line()) EXPECT_TRUE(texts.insert(help_of(at)).second) << name_of(at);
}

TEST(HelpTextsTest, LinesOutsideTheListsHaveNone) {
  EXPECT_TRUE(main_menu_help(-1).empty());
  EXPECT_TRUE(main_menu_help(2).empty());
  EXPECT_TRUE(global_option_help(-1, true).empty());
  EXPECT_TRUE(global_option_help(GLOBAL_OPTION_ROWS, false).empty());
  EXPECT_TRUE(contest_option_help(-1).empty());
  EXPECT_TRUE(contest_option_help(CONTEST_OPTION_ITEMS).empty());
}

// "12 to 50 wpm": a range as the texts name it.
std::string range_text(ValueRange range, std::string_view unit) {
  return std::to_string(range.lowest) + " to " + std::to_string(range.highest) + std::string(unit);
}

// The lowest and highest number typed that still rounds into the range of
// ticks, from the millisecond nearest below the lowest one.
std::string typed_delay_range() {
  int lowest = 0;
  while (delay_ms_to_ticks(lowest) < INIT_DELAY_TICKS.lowest) ++lowest;
  int highest = lowest;
  while (delay_ms_to_ticks(highest + 1) <= INIT_DELAY_TICKS.highest) ++highest;
  return std::to_string(lowest) + " to " + std::to_string(highest) + " ms";
}

struct Range {
  HelpLine line;
  std::vector<std::string> told;  // the range as the editor takes it, and what else bounds the entry
};

class NumericOptionTest : public ::testing::TestWithParam<Range> {};

TEST_P(NumericOptionTest, NamesTheRangeTheEditorTakes) {
  const std::string text = help_of(GetParam().line);
  for (const std::string& told : GetParam().told) EXPECT_NE(text.find(told), std::string::npos) << told;
}

INSTANTIATE_TEST_SUITE_P(
    Options, NumericOptionTest,
    ::testing::Values(
        Range{{List::GLOBAL, 7}, {range_text(WAIT_AFTER_599_DITS, " dits")}},
        Range{{List::GLOBAL, 17},
              {std::to_string(delay_ticks_to_ms(INIT_DELAY_TICKS.lowest)) + " to " +
                   std::to_string(delay_ticks_to_ms(INIT_DELAY_TICKS.highest)) + " ms",
               typed_delay_range()}},
        Range{{List::GLOBAL, 18}, {range_text(CW_SPEED_WPM, " wpm")}},
        Range{{List::PROGRAM_SPECIFIC, 7}, {"offers " + std::to_string(OFFERED_WAIT_AFTER_599_DITS) + " dits"}},
        Range{{List::PROGRAM_SPECIFIC, 17}, {"offers " + std::to_string(OFFERED_INIT_DELAY_MS) + " ms"}},
        Range{{List::PROGRAM_SPECIFIC, 18},
              {range_text(CW_SPEED_WPM, " wpm"), "offers " + std::to_string(OFFERED_CW_SPEED_WPM) + " wpm"}},
        Range{{List::CONTEST, 1},
              {range_text(SCREEN_COLUMN_ENTRY, ""), "255 means DO NOT DISPLAY", range_text(SCREEN_ROW_ENTRY, "")}},
        Range{{List::CONTEST, 2}, {range_text(SCREEN_COLUMN_ENTRY, ""), "255 means DO NOT READ CALL-FIELD"}},
        Range{{List::CONTEST, 11}, {range_text(SPACE_LENGTH_DITS, " dits")}},
        Range{{List::CONTEST, 0}, {"up to 31 characters"}}, Range{{List::GLOBAL, 1}, {"up to 15 characters"}},
        Range{{List::GLOBAL, 6}, {"up to 7 characters"}}, Range{{List::CONTEST, 16}, {"up to 15 keys"}},
        Range{{List::CONTEST, 12}, {"up to 4 keys"}},
        Range{{List::CW_TABLE, 0}, {"up to 8 keys", "up to 16 characters", "5 to 15 elements"}}),
    [](const auto& info) { return name_of(info.param.line); });

class HelpShownTest : public ScreenTest {};

// Paged through in the window, every line of every text is on the screen
// at some time, where the text stands.
TEST_F(HelpShownTest, EveryLineOfEveryTextIsShownInTheWindow) {
  for (const HelpLine& at : every_help_line()) {
    const std::string text = help_of(at);
    const WrappedHelp wrapped = wrap_help_text(text);
    // A page on keeps one line in view; a text that fits takes no page key.
    const std::size_t hidden = wrapped.lines.size() > HELP_TEXT_ROWS ? wrapped.lines.size() - HELP_TEXT_ROWS : 0;
    const std::size_t pages_on = (hidden + HELP_TEXT_ROWS - 2) / (HELP_TEXT_ROWS - 1);
    const std::size_t waits_before = terminal.shown_at_key_waits().size();
    for (std::size_t page = 0; page < pages_on; ++page) terminal.press("PgDn");
    terminal.press("Esc");
    show_help(text);
    const auto& frames = terminal.shown_at_key_waits();
    for (const std::string& line : wrapped.lines) {
      bool seen = false;
      for (std::size_t frame = waits_before; frame < frames.size(); ++frame) {
        for (int row = 4; row < 4 + static_cast<int>(HELP_TEXT_ROWS); ++row) {
          seen = seen || frame_row(frames[frame], row).substr(10, HELP_TEXT_WIDTH).starts_with(line);
        }
      }
      EXPECT_TRUE(seen) << name_of(at) << ": " << line;
    }
    EXPECT_EQ(terminal.keys_left(), 0U) << name_of(at);
  }
}

}  // namespace
}  // namespace keytune::testing
