/*
 * Checks option_row_select, which shows a row of blank-separated words inside the caller's window,
 * highlights one, and moves the highlight with keys until a word is chosen or the choice is
 * cancelled. SetUp opens a window first, so the row's position is window-relative; highlighted and
 * plain compare the attributes of a column range on row 7 with the highlight and the window
 * colour. With no keys left, the function throws ScriptEnded, letting a test look at the row while
 * it still waits.
 */
#include "tui/option_row.h"

#include <string>
#include <string_view>
#include <vector>

#include "support/case_name.h"
#include "support/screen_test_fixture.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

// The window colour is set as the print colour before the window opens; HIGHLIGHT is the attribute
// a highlighted word is expected to carry with colour on.
constexpr std::uint8_t WINDOW_COLOUR = 0x1B;
constexpr std::uint8_t HIGHLIGHT = 0x4B;
constexpr const char* CQ_WORDS = "TEST  CQ_TEST";
// The caller's window has its interior from (11, 6); the row goes at window
// (2, 1), so the words start at absolute column 13 of row 7: word 0 covers
// columns 13-16, word 1 (shown as "CQ TEST") columns 19-25.
constexpr int ROW = 7;

class OptionRowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    tui_state.colour_flag = 1;
    set_print_colour(WINDOW_COLOUR);
    // Interior origin (11, 6), no title.
    window_open(10, 5, 40, 4, nullptr, WindowStyle::NORMAL);
  }

  bool highlighted(int first, int last) const {
    for (int column = first; column <= last; ++column) {
      if (attribute_at(column, ROW) != HIGHLIGHT) return false;
    }
    return true;
  }
  bool plain(int first, int last) const {
    for (int column = first; column <= last; ++column) {
      if (attribute_at(column, ROW) != WINDOW_COLOUR) return false;
    }
    return true;
  }
};

TEST_F(OptionRowTest, ShowsTheWordsWithUnderscoresAsBlanksAndHighlightsTheInitialWord) {
  // Word 1 is highlighted from the start, before any key is read; the two blanks between the words
  // (17-18) and the cells after the row (26-27) keep the window colour.
  EXPECT_THROW(option_row_select(2, 1, 1, CQ_WORDS), ScriptEnded);
  EXPECT_EQ(screen_text(13, ROW, 13), "TEST  CQ TEST");
  EXPECT_TRUE(plain(13, 18));
  EXPECT_TRUE(highlighted(19, 25));
  EXPECT_TRUE(plain(26, 27));
  // The cursor sits on the first column of the highlighted word.
  EXPECT_EQ(terminal.cursor_column, 19);
  EXPECT_EQ(terminal.cursor_row, ROW);
}

struct MoveCase {
  std::int16_t initial;
  std::string_view key;
  int word;  // highlighted afterwards
};

class OptionRowMoveTest : public OptionRowTest, public ::testing::WithParamInterface<MoveCase> {};

// "A   BB CCC": the words cover absolute columns 13, 17-18 and 20-22.
TEST_P(OptionRowMoveTest, MovingTakesTheHighlightFromTheOldWordToTheNew) {
  // First and last columns of each word of "A   BB CCC", which the row shows as typed.
  constexpr int FIRST[] = {13, 17, 20};
  constexpr int LAST[] = {13, 18, 22};
  const MoveCase& c = GetParam();
  terminal.press(c.key);
  // One key, then ScriptEnded, so the checks see the row right after a single move.
  EXPECT_THROW(option_row_select(2, 1, c.initial, "A   BB CCC"), ScriptEnded);
  for (int word = 0; word < 3; ++word) {
    EXPECT_EQ(highlighted(FIRST[word], LAST[word]), word == c.word) << word;
    EXPECT_EQ(plain(FIRST[word], LAST[word]), word != c.word) << word;
  }
  // The three-blank gap between A and BB is never highlighted.
  EXPECT_TRUE(plain(14, 16));
  EXPECT_EQ(terminal.cursor_column, FIRST[c.word]);
}

// Right and Left step one word; Home and End jump to the first and last word.
INSTANTIATE_TEST_SUITE_P(Moves, OptionRowMoveTest,
                         ::testing::Values(MoveCase{0, "Right", 1}, MoveCase{2, "Left", 1}, MoveCase{2, "Home", 0},
                                           MoveCase{0, "End", 2}),
                         [](const auto& info) {
                           return case_name({"from", std::to_string(info.param.initial), info.param.key});
                         });

TEST_F(OptionRowTest, TheHighlightStaysOnTheChosenWord) {
  terminal.press({"Right", "Down"});
  // Down chooses the word just as Enter does, and the chosen word keeps its highlight after the
  // function returns.
  EXPECT_EQ(option_row_select(2, 1, 0, CQ_WORDS), 1);
  EXPECT_TRUE(plain(13, 16));
  EXPECT_TRUE(highlighted(19, 25));
}

TEST_F(OptionRowTest, ShowsTheWordsAsText) {
  EXPECT_THROW(option_row_select(2, 1, 0, "%s ~A %n"), ScriptEnded);
  EXPECT_EQ(screen_text(13, ROW, 8), "%s ~A %n");
  // The first word, "%s", is highlighted at 13-14; the words are not run through a formatter.
  EXPECT_TRUE(highlighted(13, 14));
}

struct RowCase {
  const char* words;
  std::int16_t initial;
  std::vector<std::string_view> keys;
  std::optional<std::int16_t> chosen;  // none: cancelled
};

class OptionRowKeysTest : public OptionRowTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(OptionRowKeysTest, ReturnsTheChosenWord) {
  const RowCase& c = GetParam();
  for (const std::string_view key : c.keys) terminal.press(key);
  EXPECT_EQ(option_row_select(2, 1, c.initial, c.words), c.chosen);
  EXPECT_EQ(terminal.keys_left(), 0u);
}

// Moves stop at the ends rather than wrap: Left from word 0 stays at 0, and in "A B C D" three
// Rights from 1 stop at 3. x, Space, Up, PgDn and F1 change nothing; Down chooses; Esc returns no
// value.
INSTANTIATE_TEST_SUITE_P(
    Keys, OptionRowKeysTest,
    ::testing::Values(RowCase{CQ_WORDS, 0, {"Right", "Right", "Enter"}, 1}, RowCase{CQ_WORDS, 0, {"End", "Enter"}, 1},
                      RowCase{CQ_WORDS, 1, {"Home", "Enter"}, 0}, RowCase{CQ_WORDS, 0, {"Left", "Enter"}, 0},
                      RowCase{CQ_WORDS, 1, {"Left", "Enter"}, 0}, RowCase{CQ_WORDS, 0, {"Right", "Down"}, 1},
                      RowCase{CQ_WORDS, 1, {"Down"}, 1}, RowCase{CQ_WORDS, 1, {"Esc"}, std::nullopt},
                      RowCase{CQ_WORDS, 1, {"x", "Space", "Up", "PgDn", "F1", "Enter"}, 1},
                      RowCase{"A B C D", 1, {"Right", "Right", "Right", "Left", "Enter"}, 2},
                      RowCase{"A B C D", 2, {"Home", "End", "Enter"}, 3}),
    [](const auto& info) {
      return case_name({info.param.words[0] == 'A' ? "letters" : "cq", "from", std::to_string(info.param.initial),
                        keys_name(info.param.keys)});
    });

}  // namespace
}  // namespace keytune::testing
