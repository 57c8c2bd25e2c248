/*
 * Drives enter_key_sequence, the dialog that records keys into a span of little-endian words,
 * through the scripted terminal of EditorTest. The fixture's array is one word longer than any
 * span and is filled with GUARD, so writes past the sequence show up. The tests cover the prompts,
 * the current and new sequence lines, and how long key names wrap or drop their blanks to stay
 * inside the frame. They also cover how Ctrl-X, Ctrl-C and, where offered, Ctrl-Z end, cancel or
 * insert the exchange. A warning appears when the sequence would type more than 15 characters once
 * each exchange, looked up from the program or USERCFG.TGM, is counted.
 */
#include "editors/key_sequence.h"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "config/global_options.h"
#include "config/record_image.h"
#include "editors/editors_state.h"
#include "support/editor_test.h"
#include "support/record_bytes.h"
#include "support/scratch_directory.h"
#include "support/shown_screen.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

// The window's frame spans columns 3-76 and rows 3-17; window position
// (c, r) is screen column 4 + c, row 4 + r.
constexpr int LEFT = 4;
constexpr int TOP = 4;
// The current sequence is shown three rows below the prompt and the new one five rows below that.
constexpr int CURRENT_ROW = TOP + 3;
constexpr int NEW_ROW = TOP + 8;
constexpr int BOTTOM_FRAME_ROW = 17;
constexpr int RIGHT_FRAME_COLUMN = 76;

// In the words of the array that the dialog must not touch.
constexpr KeyCode GUARD = 0x5A5A;

// A window row from window column 1 on, without the trailing blanks.
std::string window_row(int row) {
  // 71 columns reach from window column 1 to the column just inside the right frame.
  std::string text = screen_text(LEFT + 1, row, 71);
  // An all-blank row gives npos, and npos + 1 wraps to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string repeated(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// The frame's right edge and bottom row as window_open drew them.
::testing::AssertionResult frame_intact() {
  for (int row = TOP; row < BOTTOM_FRAME_ROW; ++row) {
    // Every row between the top and the bottom frame row must still hold the edge character that
    // the window drew.
    if (character_at(RIGHT_FRAME_COLUMN, row) != 0xBA) {
      return ::testing::AssertionFailure() << "right edge overwritten on row " << row << "\n" << screen_dump();
    }
  }
  if (screen_text(3, BOTTOM_FRAME_ROW, 74) != '\xC8' + std::string(72, '\xCD') + '\xBC') {
    return ::testing::AssertionFailure() << "bottom edge overwritten\n" << screen_dump();
  }
  return ::testing::AssertionSuccess();
}

class KeySequenceTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Some tests later remove or rewrite USERCFG.TGM to set the exchange that gets counted.
    put_default_files();
  }

  // Runs the dialog on the first `size` words of `keys`; the words behind
  // them show whether anything was written past the sequence.
  bool enter(After599 after599, std::size_t size) {
    // result is set only when the dialog returns, so it stays empty when run stops at a wait for a
    // key.
    return run([&] { result = enter_key_sequence(after599, std::span(keys).first(size)); });
  }

  void hold(const std::vector<KeyCode>& held) {
    // Every word, including those past the span, starts as GUARD; held then overwrites the front.
    std::fill(keys.begin(), keys.end(), GUARD);
    std::copy(held.begin(), held.end(), keys.begin());
  }

  std::vector<KeyCode> held(std::size_t count) const { return {keys.begin(), keys.begin() + count}; }

  bool warning_was_shown() const {
    // The warning may be gone once the dialog closes, so every frame shown while a key was awaited
    // is searched.
    return std::any_of(terminal.shown_at_key_waits().begin(), terminal.shown_at_key_waits().end(),
                       [](const TextMemory& frame) { return frame_shows(frame, " WARNING! "); });
  }

  // Seventeen words: room for the largest span of 16 plus one guard word behind it.
  std::array<le_u16, 17> keys{};
  std::optional<bool> result;  // what the dialog returned, none until it returns
};

TEST_F(KeySequenceTest, TellsWhichKeysEndOrCancel) {
  EXPECT_FALSE(enter(After599::NOT_OFFERED, 8));
  EXPECT_EQ(window_row(TOP), "Enter the keys forming the sequence");
  EXPECT_EQ(window_row(TOP + 1), "(hit Ctrl-C to cancel, Ctrl-X to end sequence)");
  EXPECT_EQ(window_row(NEW_ROW), "New sequence:");
  // The cursor waits just past the 14 characters of "New sequence: ", written from window column
  // 1.
  EXPECT_EQ(terminal.cursor_column, LEFT + 15);
  EXPECT_EQ(terminal.cursor_row, NEW_ROW);
  EXPECT_TRUE(frame_intact());
}

TEST_F(KeySequenceTest, WithTheExchangeTellsHowToInsertIt) {
  // The longer prompt with Ctrl-Z wraps onto the second row.
  EXPECT_FALSE(enter(After599::OFFERED, 15));
  EXPECT_EQ(window_row(TOP), "Enter the keys forming the sequence (hit Ctrl-C to cancel, Ctrl-X to");
  EXPECT_EQ(window_row(TOP + 1), "end sequence or Ctrl-Z to insert the exchange-after-599)");
}

struct CurrentCase {
  const char* name;
  std::vector<KeyCode> held;
  std::size_t size;
  std::string shown;
};

void PrintTo(const CurrentCase& c, std::ostream* os) { *os << c.name; }

class CurrentSequenceTest : public KeySequenceTest, public ::testing::WithParamInterface<CurrentCase> {};

TEST_P(CurrentSequenceTest, ShowsTheStoredKeysWithACommaBetweenThem) {
  const CurrentCase& c = GetParam();
  hold(c.held);
  EXPECT_FALSE(enter(After599::OFFERED, c.size));
  const std::string expected = "Current sequence: " + c.shown;
  // The expected line is trimmed like window_row, so an empty sequence compares as the bare label.
  EXPECT_EQ(window_row(CURRENT_ROW), expected.substr(0, expected.find_last_not_of(' ') + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Stored, CurrentSequenceTest,
    ::testing::Values(CurrentCase{"FullWithoutTrailingComma", {'A', 'B', KEY_F2, KEY_ENTER}, 4, "'A', 'B', F2, Enter"},
                      CurrentCase{"EndsAtTheFirstZero", {'A', 0, 'C', 'D'}, 4, "'A'"},
                      CurrentCase{"Empty", {0, 'B'}, 2, ""},
                      CurrentCase{"TheExchange", {'5', '9', '9', KEY_AFTER599, 0}, 15, "'5', '9', '9', <AFTER599>"},
                      CurrentCase{"NamesAreText", {'%', '~', 's'}, 3, "'%', '~', 's'"}),
    [](const ::testing::TestParamInfo<CurrentCase>& info) { return std::string(info.param.name); });

TEST_F(KeySequenceTest, ShowsEachRecordedKeyWithACommaAndABlank) {
  press({"a", "F2", "%"});
  EXPECT_FALSE(enter(After599::NOT_OFFERED, 8));
  // Each name is followed by a comma and a blank: 14 + 5 + 4 + 5 = 28 columns past window column
  // 1, where the cursor then waits.
  EXPECT_EQ(screen_text(LEFT + 1, NEW_ROW, 34), "New sequence: 'a', F2, '%',       ");
  EXPECT_EQ(terminal.cursor_column, LEFT + 1 + 28);
}

struct RecordCase {
  const char* name;
  After599 after599;
  std::vector<KeyCode> held;
  std::size_t size;
  std::vector<std::string_view> keys;
  bool stored_keys;             // false: cancelled
  std::vector<KeyCode> stored;  // size + 1 words: the sequence and the word behind it
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RecordSequenceTest : public KeySequenceTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordSequenceTest, StoresTheKeysAndPutsTheScreenBack) {
  const RecordCase& c = GetParam();
  hold(c.held);
  const TextMemory before = text_memory();
  for (const std::string_view key : c.keys) press({key});
  // A full sequence ends by itself: no key beyond the script is read.
  EXPECT_TRUE(enter(c.after599, c.size));
  EXPECT_EQ(result, c.stored_keys);
  // The word after the span must be untouched, still holding GUARD.
  EXPECT_EQ(held(c.size + 1), c.stored);
  EXPECT_EQ(text_memory(), before);
  EXPECT_EQ(tui_state.windows.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RecordSequenceTest,
    ::testing::Values(
        RecordCase{"FullWithoutZero",
                   After599::NOT_OFFERED,
                   {'w', 'x', 'y', 'z'},
                   4,
                   {"a", "b", "F2", "Esc"},
                   true,
                   {'a', 'b', KEY_F2, 27, GUARD}},
        RecordCase{"CtrlXFirstStoresAnEmptySequence",
                   After599::NOT_OFFERED,
                   {'w', 'x', 'y', 'z'},
                   4,
                   {"Ctrl-X"},
                   true,
                   {0, 'x', 'y', 'z', GUARD}},
        RecordCase{"CtrlXEndsWithAZero",
                   After599::NOT_OFFERED,
                   {'w', 'x', 'y', 'z'},
                   4,
                   {"a", "Enter", "Ctrl-X"},
                   true,
                   {'a', KEY_ENTER, 0, 'z', GUARD}},
        RecordCase{"CtrlCLeavesItAsItWas",
                   After599::NOT_OFFERED,
                   {'w', 'x', 'y', 'z'},
                   4,
                   {"a", "b", "Ctrl-C"},
                   false,
                   {'w', 'x', 'y', 'z', GUARD}},
        RecordCase{"CtrlZIsTheExchangeWhereAllowed",
                   After599::OFFERED,
                   {'w', 'x'},
                   2,
                   {"Ctrl-Z", "Ctrl-Z"},
                   true,
                   {KEY_AFTER599, KEY_AFTER599, GUARD}},
        RecordCase{
            "CtrlZIsAKeyElsewhere", After599::NOT_OFFERED, {'w', 'x'}, 2, {"Ctrl-Z", "Ctrl-X"}, true, {26, 0, GUARD}},
        RecordCase{"ExtendedKeysLikeCtrlCAndCtrlXAreKeys",
                   After599::OFFERED,
                   {'w', 'x'},
                   2,
                   {"Ctrl-2", "Alt-O"},
                   true,
                   {extended_key_code(scan::CTRL_2), *alt_key('O'), GUARD}},
        RecordCase{"OneKey", After599::NOT_OFFERED, {'w'}, 1, {"Alt-X"}, true, {*alt_key('X'), GUARD}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// The extended key of scan code 26 is no Ctrl-Z.
TEST_F(KeySequenceTest, OnlyTheWholeKeyCodeOfCtrlZIsTheExchange) {
  // A key sent as an extended key with scan code 26 is stored as itself, not as the exchange.
  terminal.key(extended_key_code(26));
  press({"Ctrl-X"});
  EXPECT_TRUE(enter(After599::OFFERED, 4));
  EXPECT_EQ(keys[0], extended_key_code(26));
}

// The exchange counted for each Ctrl-Z is the program's own when it is nonempty, and otherwise the
// one in USERCFG.TGM.
struct LengthCase {
  const char* name;
  const char* own_exchange;     // of the contest program as last read
  const char* global_exchange;  // in USERCFG.TGM; none: the file is missing
  std::string keys;             // 'z' for Ctrl-Z, 'x' for Ctrl-X, letters as themselves
  bool warned;
  int error_boxes;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class SequenceLengthTest : public KeySequenceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SequenceLengthTest, WarnsWhenTheSequenceTypesMoreThan15Characters) {
  const LengthCase& c = GetParam();
  set_field_text(editors_state.contest_program_as_read.program_options.exchange_after_599, c.own_exchange);
  if (c.global_exchange == nullptr) {
    // With the file missing, each exchange lookup opens an error box and counts zero.
    std::filesystem::remove("USERCFG.TGM");
  } else {
    GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
    set_field_text(options.exchange_after_599, c.global_exchange);
    write_file("USERCFG.TGM", image_bytes(options));
  }
  // Lowercase z and x stand for Ctrl-Z and Ctrl-X, so the letters typed are uppercase.
  for (const char key : c.keys) {
    if (key == 'z')
      press({"Ctrl-Z"});
    else if (key == 'x')
      press({"Ctrl-X"});
    else
      type(std::string(1, key));
  }
  // Any key closes each box.
  for (int i = 0; i < c.error_boxes + (c.warned ? 1 : 0); ++i) press({"Space"});

  EXPECT_TRUE(enter(After599::OFFERED, 15));
  EXPECT_EQ(result, true);
  EXPECT_EQ(warning_was_shown(), c.warned);
  // Two beeps for each error box, one for the warning.
  EXPECT_EQ(terminal.tone_count(), static_cast<std::size_t>(2 * c.error_boxes + (c.warned ? 1 : 0)));
  EXPECT_EQ(tui_state.windows.count, 0);
}

// Examples: 14 letters plus the default "#" make 15, so no warning. With the program's "ABCDE", 10
// letters plus 5 make 15, but 11 letters make 16 and warn. With "ABC" from the file, five Ctrl-Z
// make 15 and six make 18. With no file, each Ctrl-Z opens its own error box and counts zero.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, SequenceLengthTest,
    ::testing::Values(LengthCase{"FifteenKeys", "", "#", "ABCDEFGHIJKLMNO", false, 0},
                      LengthCase{"TheDefaultExchangeCountsOne", "", "#", "ABCDEFGHIJKLMNz", false, 0},
                      LengthCase{"ProgramExchangeOfFiveWithinFifteen", "ABCDE", "#", "ABCDEFGHIJzx", false, 0},
                      LengthCase{"ProgramExchangeOfFiveCountsFive", "ABCDE", "#", "ABCDEFGHIJKzx", true, 0},
                      LengthCase{"ProgramExchangeWhateverTheFileHolds", "ABCDE", nullptr, "ABCDEFGHIJKzx", true, 0},
                      LengthCase{"GlobalExchangeWhenTheProgramHasNone", "", "ABCDEFG", "ABCDEFGHIzx", true, 0},
                      LengthCase{"EachExchangeCounts", "", "ABC", "zzzzzx", false, 0},
                      LengthCase{"EachExchangeCountsPastFifteen", "", "ABC", "zzzzzzx", true, 0},
                      LengthCase{"AnUnreadableFileCountsZero", "", nullptr, "ABCDEFGHIJKLMNz", false, 1},
                      LengthCase{"TheFileIsReadForEachExchange", "", nullptr, "zAzx", false, 2}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST_F(KeySequenceTest, TheWarningSaysWhyAndTheSequenceStaysStored) {
  set_field_text(editors_state.contest_program_as_read.program_options.exchange_after_599, "ABCDEFG");
  type("ABCDEFGHI");
  press({"Ctrl-Z", "Ctrl-X"});
  // The warning waits for a key, so run stops while it is shown; the sequence, with its ending
  // zero, is already stored.
  EXPECT_FALSE(enter(After599::OFFERED, 15));
  EXPECT_EQ(screen_text(16, 11, 48), " The length of the entered sequence exceeds     ");
  EXPECT_EQ(screen_text(16, 12, 48), " 15 characters after the send-after-599 string  ");
  EXPECT_EQ(screen_text(16, 13, 48), " has been substituted!                          ");
  EXPECT_EQ(keys[9], KEY_AFTER599);
  EXPECT_EQ(keys[10], 0);
}

TEST_F(KeySequenceTest, ACancelledSequenceIsNotMeasured) {
  std::filesystem::remove("USERCFG.TGM");
  press({"Ctrl-Z", "Ctrl-C"});
  // No length check runs after Ctrl-C, so the missing file raises no error box.
  EXPECT_TRUE(enter(After599::OFFERED, 15));
  EXPECT_EQ(result, false);
  EXPECT_EQ(terminal.tone_count(), 0u) << "no error box";
}

TEST_F(KeySequenceTest, MeasuringReadsTheGlobalOptionsIntoTheirBuffer) {
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  set_field_text(options.callsign, "DL1ABC");
  write_file("USERCFG.TGM", image_bytes(options));
  press({"Ctrl-Z", "Ctrl-X"});
  EXPECT_TRUE(enter(After599::OFFERED, 15));
  // Comparing whole images shows that the entire file, not only its exchange, lands in
  // global_options_buffer.
  EXPECT_EQ(image_string(editors_state.global_options_buffer), image_string(options));
}

TEST_F(KeySequenceTest, AnExchangeFieldWithoutItsZeroCountsItsEightBytes) {
  auto& own = editors_state.contest_program_as_read.program_options.exchange_after_599;
  // Filling every byte with 'E' leaves no zero, so the exchange counts its field's eight bytes: 7
  // + 8 = 15.
  std::fill(std::begin(own), std::end(own), 'E');
  type("ABCDEFG");
  press({"Ctrl-Z", "Ctrl-X"});
  EXPECT_TRUE(enter(After599::OFFERED, 15));
  EXPECT_FALSE(warning_was_shown()) << "7 keys and 8 characters";
}

struct WrapCase {
  const char* name;
  std::int16_t column;
  KeyCode key;
  bool more;
  int row;           // where the text went
  int text_column;   // and from which column
  int column_after;  // print_column afterwards
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class SequenceWrapTest : public KeySequenceTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(SequenceWrapTest, ATextThatWouldPassColumn70StartsTheNextRow) {
  const WrapCase& c = GetParam();
  // Opens a window of the same size as the dialog's, to call sequence_show_key alone.
  window_open(3, 3, 72, 13, nullptr, WindowStyle::NORMAL);
  cursor_to(c.column, 3);
  sequence_show_key(c.key, c.more);
  EXPECT_EQ(tui_state.screen.print_row, c.row);
  EXPECT_EQ(tui_state.screen.print_column, c.column_after);
  EXPECT_EQ(screen_text(LEFT + c.text_column, TOP + c.row, 3), "F10");
}

// At column 67, "F10" ends at 70 and fits. With its comma it would end at 71, so it starts row 4
// at column 1, and the column is 6 after "F10, ". At column 66, "F10," ends at 70 and only the
// trailing blank reaches 71, which is allowed.
INSTANTIATE_TEST_SUITE_P(Columns, SequenceWrapTest,
                         ::testing::Values(WrapCase{"EndingAtColumn70", 67, KEY_F10, false, 3, 67, 70},
                                           WrapCase{"TheCommaCounts", 67, KEY_F10, true, 4, 1, 6},
                                           WrapCase{"TheBlankDoesNot", 66, KEY_F10, true, 3, 66, 71}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(KeySequenceTest, LongNamesWrapOntoTheRowsBelowInsideTheWindow) {
  // Fourteen names of 18 characters with comma and blank: three follow the label, three fill each
  // of the next three rows and two end the fifth, while the dialog waits for a fifteenth key.
  for (int i = 0; i < 14; ++i) press({"Ctrl-Right"});
  EXPECT_FALSE(enter(After599::NOT_OFFERED, 15));
  const std::string name = "Ctrl-Right arrow, ";
  EXPECT_EQ(window_row(NEW_ROW), "New sequence: " + repeated(name, 3).substr(0, 3 * name.size() - 1));
  for (int row = NEW_ROW + 1; row <= NEW_ROW + 3; ++row) {
    EXPECT_EQ(window_row(row), repeated(name, 3).substr(0, 3 * name.size() - 1)) << "row " << row;
  }
  EXPECT_EQ(window_row(NEW_ROW + 4), repeated(name, 2).substr(0, 2 * name.size() - 1));
  EXPECT_TRUE(frame_intact());
}

// Fifteen of the longest names shown spaced would need a sixth row, the one
// of "New sequence: ": they are shown with commas only.
TEST_F(KeySequenceTest, FifteenLongNamesOfTheCurrentSequenceStayAboveTheNewOne) {
  std::fill(keys.begin(), keys.end(), KEY_CTRL_RIGHT);
  EXPECT_FALSE(enter(After599::OFFERED, 15));
  const std::string name = "Ctrl-Right arrow,";
  // Without blanks, each name takes 17 characters: three after the label, four on each of the next
  // two rows, and three plus a last name without comma on the fourth, which leaves the row above
  // the new sequence empty.
  EXPECT_EQ(window_row(CURRENT_ROW), "Current sequence: " + repeated(name, 3));
  EXPECT_EQ(window_row(CURRENT_ROW + 1), repeated(name, 4));
  EXPECT_EQ(window_row(CURRENT_ROW + 2), repeated(name, 4));
  EXPECT_EQ(window_row(CURRENT_ROW + 3), repeated(name, 3) + "Ctrl-Right arrow");
  EXPECT_EQ(window_row(CURRENT_ROW + 4), "");
  EXPECT_EQ(window_row(NEW_ROW), "New sequence:");
  EXPECT_TRUE(frame_intact());
}

TEST_F(KeySequenceTest, ACurrentSequenceThatFitsIsShownSpaced) {
  std::fill(keys.begin(), keys.end(), KEY_CTRL_RIGHT);
  // With 14 keys the spaced form fits, ending on CURRENT_ROW + 4.
  EXPECT_FALSE(enter(After599::OFFERED, 14));
  EXPECT_EQ(window_row(CURRENT_ROW), "Current sequence: Ctrl-Right arrow, Ctrl-Right arrow,");
  EXPECT_EQ(window_row(CURRENT_ROW + 4), "Ctrl-Right arrow, Ctrl-Right arrow, Ctrl-Right arrow");
}

TEST_F(KeySequenceTest, SixteenLongNewKeysStayInsideTheWindow) {
  for (int i = 0; i < 15; ++i) press({"Ctrl-Right"});
  // Fifteen keys are entered and the dialog waits for a sixteenth; the new sequence is shown
  // without blanks and ends on its fourth row.
  EXPECT_FALSE(enter(After599::NOT_OFFERED, 16));
  const std::string name = "Ctrl-Right arrow,";
  EXPECT_EQ(window_row(NEW_ROW), "New sequence: " + repeated(name, 3));
  EXPECT_EQ(window_row(NEW_ROW + 3), repeated(name, 4));
  EXPECT_EQ(window_row(NEW_ROW + 4), "");
  EXPECT_TRUE(frame_intact());
}

}  // namespace
}  // namespace keytune::testing
