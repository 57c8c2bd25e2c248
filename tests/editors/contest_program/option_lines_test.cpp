/*
 * Checks how a contest-program record becomes the text lines of its option menu. line_of wraps
 * contest_option_line, which writes one item's line into a buffer of MENU_ITEM_LENGTH bytes. The
 * tests compare it with the default record, with records changed at the edges of each field's
 * rule, and with random records, to see that each line ends inside its buffer.
 * format_contest_options is checked to write from the editor's working copy into
 * tui_state.menu_items, all items for -1 or just the one asked for. whole_contest_option_line is
 * checked to list every key where the menu line stops.
 */
#include "editors/contest_program/option_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "config/record_image.h"
#include "editors/editors_state.h"
#include "tui/tui_state.h"

namespace keytune {
namespace {

// Ctrl-Right arrow has one of the longest names, 16 characters.

std::string line_of(const ContestProgramConfig& program, int item) {
  // The buffer has the same size the menu gives a line, so an overrun here is an overrun there
  // too.
  char line[MENU_ITEM_LENGTH];
  contest_option_line(program, item, line);
  return line;
}

// Writes the given keys from index 0 on and leaves the words after them as they were; the
// stale-sequence and first-0 cases rely on those leftover words.
template <std::size_t Size>
void put_keys(le_u16 (&words)[Size], std::initializer_list<KeyCode> keys) {
  std::size_t i = 0;
  for (const KeyCode key : keys) words[i++] = key;
}

// The menu shows 60 columns of these lines; items 16-18 run on past them.
TEST(ContestOptionLinesTest, DefaultRecord) {
  // Items 16 to 18 end in ", " because their key lists stop once the line passes 60 columns, while
  // item 19's list ends first and so has no trailing separator.
  constexpr std::string_view EXPECTED[CONTEST_OPTION_ITEMS] = {
      "Program name = CT 8.19",
      "CW-speed display = 70,9 ; 113 ; WPM",
      "X-coordinate of the call-field = 15",
      "Keys used to change CW-speed = Alt-F9, Alt-F10",
      "Key, which shall be discarded = Alt-V",
      "Clear-key = Alt-F8",
      "Key used to advance to next field after 599 = Space",
      "Key to send after receiving 599 = F2",
      "Confirmation key; when to reset variables = '+'",
      "Key, upon which to uninstall = Alt-X",
      "Test that a contest-program is loaded = YES",
      "Copy spaces = NO",
      "Trapped key #1 = F2: F7, F2",
      "Trapped key #2 = Insert: F5, F6, F2",
      "Trapped key #3 = NONE",
      "Trapped key #4 = NONE",
      "Init sequence #1 = Alt-V, '2', '2', Enter, Shift-F2, BkSp, BkSp, ",
      "Init sequence #2 = <AFTER599>, Enter, Shift-F6, BkSp, BkSp, BkSp, ",
      "Init sequence #3 = '5', 'N', 'N', Enter, Shift-F7, BkSp, BkSp, ",
      "Init sequence #4 = 'T', 'U', Space, '5', 'N', 'N', Enter",
      "<CONTEST PROGRAM SPECIFIC 'GLOBAL OPTIONS'>",
  };
  for (int item = 0; item < CONTEST_OPTION_ITEMS; ++item) {
    EXPECT_EQ(line_of(DEFAULT_CONTEST_PROGRAM, item), EXPECTED[item]) << "item " << item;
  }
}

// One change to the default record. what labels a failure, change edits a copy, item picks the
// line and line is the exact text expected.
struct LineCase {
  std::string_view what;
  std::function<void(ContestProgramConfig&)> change;
  int item;
  std::string_view line;
};

TEST(ContestOptionLinesTest, ValuesAtTheEdgesOfTheirRules) {
  const LineCase CASES[] = {
      {"speed not displayed",
       [](ContestProgramConfig& p) {
         // With x at 255 the line says DO NOT DISPLAY, whatever y, colour and unit hold.
         p.speed_display_x = 255;
         p.speed_display_y = -7;
         p.speed_display_colour = 0xFF;
         p.speed_unit = 1;
       },
       1, "CW-speed display = DO NOT DISPLAY"},
      {"display at 255 rows, bright colour, CPM",
       [](ContestProgramConfig& p) {
         // 254 is still a position, the colour prints in decimal (0x8F as 143), and unit 2 shows
         // CPM.
         p.speed_display_x = 254;
         p.speed_display_y = 255;
         p.speed_display_colour = 0x8F;
         p.speed_unit = 2;
       },
       1, "CW-speed display = 254,255 ; 143 ; CPM"},
      {"display at negative coordinates",
       [](ContestProgramConfig& p) {
         // Coordinates print signed, down to -32768; the unit is left at the default's, which
         // shows WPM.
         p.speed_display_x = -32768;
         p.speed_display_y = -1;
         p.speed_display_colour = 0;
       },
       1, "CW-speed display = -32768,-1 ; 0 ; WPM"},
      {"call field not read", [](ContestProgramConfig& p) { p.call_field_x = 255; }, 2,
       "X-coordinate of the call-field = DO NOT READ CALL-FIELD"},
      {"call field at 254", [](ContestProgramConfig& p) { p.call_field_x = 254; }, 2,
       "X-coordinate of the call-field = 254"},
      {"call field at -255", [](ContestProgramConfig& p) { p.call_field_x = -255; }, 2,
       "X-coordinate of the call-field = -255"},
      {"two printable speed keys",
       [](ContestProgramConfig& p) {
         // Printable keys are shown as the character in single quotes.
         p.speed_down_key = 'a';
         p.speed_up_key = 'b';
       },
       3, "Keys used to change CW-speed = 'a', 'b'"},
      {"no discard key", [](ContestProgramConfig& p) { p.discard_key = 0; }, 4, "Key, which shall be discarded = NONE"},
      {"clear key beyond the name table", [](ContestProgramConfig& p) { p.clear_key = 0xFF00; }, 5, "Clear-key = UNKN"},
      {"program not tested", [](ContestProgramConfig& p) { p.test_program_loaded = 0; }, 10,
       "Test that a contest-program is loaded = NO"},
      {"loaded test 0x100", [](ContestProgramConfig& p) { p.test_program_loaded = 0x100; }, 10,
       "Test that a contest-program is loaded = YES"},
      {"copy spaces",
       [](ContestProgramConfig& p) {
         p.copy_spaces = 1;
         p.space_length = 7;
         p.space_key = KEY_SPACE;
       },
       11, "Copy spaces = YES, 7 items long, entered as Space"},
      {"copy spaces 2, longest length",
       [](ContestProgramConfig& p) {
         p.copy_spaces = 2;
         p.space_length = 255;
         p.space_key = KEY_CTRL_RIGHT;
       },
       11, "Copy spaces = YES, 255 items long, entered as Ctrl-Right arrow"},
      {"no copy spaces hides length and key", [](ContestProgramConfig& p) { p.space_length = 15; }, 11,
       "Copy spaces = NO"},
      {"trapped key with an empty sequence",
       [](ContestProgramConfig& p) {
         // Only sequence[1] is set, after the first word, so the list after "F1: " stays empty.
         p.trapped_keys[2].key = KEY_F1;
         p.trapped_keys[2].sequence[1] = 'x';
       },
       14, "Trapped key #3 = F1: "},
      {"unused trapped key with a stale sequence",
       [](ContestProgramConfig& p) {
         // With the key at NONE the sequence is not shown, even though it holds keys.
         put_keys(p.trapped_keys[3].sequence, {'a', 'b'});
       },
       15, "Trapped key #4 = NONE"},
      {"trapped key and its sequence of ordinary keys",
       [](ContestProgramConfig& p) {
         p.trapped_keys[0].key = 'a';
         put_keys(p.trapped_keys[0].sequence, {'b', 'c', 'd', 'e'});
         // Setting trapped key #2 must not leak into the line of item 12.
         p.trapped_keys[1].key = 'f';
       },
       12, "Trapped key #1 = 'a': 'b', 'c', 'd', 'e'"},
      {"trapped sequence ended by its first 0",
       [](ContestProgramConfig& p) {
         // The list ends at its first 0, so 'z' after it never shows; the trapped key is still the
         // default's Insert.
         put_keys(p.trapped_keys[1].sequence, {KEY_ENTER, 0, 'z'});
       },
       13, "Trapped key #2 = Insert: Enter"},
      {"trapped sequence stopped past 60",
       [](ContestProgramConfig& p) {
         // "Trapped key #1 = " is 17 characters and "Ctrl-Right arrow: " 18, giving 35. The first
         // name with ", " reaches 53, which is under 60, so the list goes on. The second reaches
         // 71, past 60, so the list stops there with its separator.
         p.trapped_keys[0].key = KEY_CTRL_RIGHT;
         put_keys(p.trapped_keys[0].sequence, {KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, KEY_CTRL_RIGHT});
       },
       12, "Trapped key #1 = Ctrl-Right arrow: Ctrl-Right arrow, Ctrl-Right arrow, "},
      {"15 keys of Shift-F10",
       [](ContestProgramConfig& p) {
         // "Init sequence #1 = " is 19 characters and each "Shift-F10, " 11, giving 30, 41, 52 and
         // then 63. The fourth name takes the line past 60, so exactly four show.
         for (auto& key : p.init_sequences[0]) key = function_key(10, WITH_SHIFT);
       },
       16, "Init sequence #1 = Shift-F10, Shift-F10, Shift-F10, Shift-F10, "},
      {"15 keys of Enter",
       [](ContestProgramConfig& p) {
         // Each "Enter, " adds 7 to 19, giving 26 up to 54 after five names and 61 after the
         // sixth, where the list stops.
         for (auto& key : p.init_sequences[3]) key = KEY_ENTER;
       },
       19, "Init sequence #4 = Enter, Enter, Enter, Enter, Enter, Enter, "},
      {"a list that reaches 60 exactly goes on",
       [](ContestProgramConfig& p) {
         // 19 plus "'O', " (5) plus six "BkSp, " (36) is exactly 60, which does not stop the list.
         // "'1', " then makes 65, so '2' is left out.
         put_keys(p.init_sequences[1], {'O', KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE,
                                        KEY_BACKSPACE, '1', '2'});
       },
       17, "Init sequence #2 = 'O', BkSp, BkSp, BkSp, BkSp, BkSp, BkSp, '1', "},
      {"the exchange inside a sequence",
       [](ContestProgramConfig& p) {
         // KEY_AFTER599 shows as <AFTER599>, and a list ended by a 0 has no trailing separator.
         put_keys(p.init_sequences[2], {'a', KEY_AFTER599, 'b', 0});
       },
       18, "Init sequence #3 = 'a', <AFTER599>, 'b'"},
      {"an empty init sequence", [](ContestProgramConfig& p) { p.init_sequences[3][0] = 0; }, 19,
       "Init sequence #4 = "},
      {"an empty program name", [](ContestProgramConfig& p) { p.program_name[0] = '\0'; }, 0, "Program name = "},
      {"a program name that fills its field",
       [](ContestProgramConfig& p) {
         // Copying sizeof p.program_name bytes fills the name with no terminating zero, and
         // speed_display_x is set non-zero as well. The line still shows only the name's own
         // characters.
         std::memcpy(p.program_name, "0123456789ABCDEFGHIJKLMNOPQRSTUV", sizeof p.program_name);
         p.speed_display_x = 0x5858;
       },
       0, "Program name = 0123456789ABCDEFGHIJKLMNOPQRSTUV"},
      {"a program name that looks like a format",
       [](ContestProgramConfig& p) { set_field_text(p.program_name, "%s%n%d~1 = x"); }, 0,
       "Program name = %s%n%d~1 = x"},
  };
  for (const LineCase& each : CASES) {
    // Each case starts from a fresh copy of the default, so no change carries over into the next
    // case.
    ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;
    each.change(program);
    EXPECT_EQ(line_of(program, each.item), each.line) << each.what;
  }
}

TEST(ContestOptionLinesTest, ItemsOutsideTheListGiveAnEmptyLine) {
  // -1, the first item past the list and 64 all lie outside the items.
  for (const int item : {-1, CONTEST_OPTION_ITEMS, 64}) {
    char line[MENU_ITEM_LENGTH];
    // Filling with 'x' makes the empty result prove that a terminator was written, not one left
    // from before.
    std::memset(line, 'x', sizeof line);
    contest_option_line(DEFAULT_CONTEST_PROGRAM, item, line);
    EXPECT_EQ(std::string(line), "") << "item " << item;
  }
}

// Every menu line is set to "untouched" so each test can see which lines format_contest_options
// wrote. The working copy is reset to the default record.
class FormatContestOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < tui_state.menu_items.size(); ++i) set_field_text(tui_state.menu_items[i], "untouched");
    editors_state.contest_program_editor.working_copy = DEFAULT_CONTEST_PROGRAM;
  }
};

TEST_F(FormatContestOptionsTest, AllItemsFillTheFirstTwentyOneLines) {
  // -1 formats every item; the line just after the last item must stay as it was.
  format_contest_options(-1);
  for (int item = 0; item < CONTEST_OPTION_ITEMS; ++item) {
    EXPECT_EQ(std::string(tui_state.menu_items[item]), line_of(DEFAULT_CONTEST_PROGRAM, item)) << "item " << item;
  }
  EXPECT_EQ(std::string(tui_state.menu_items[CONTEST_OPTION_ITEMS]), "untouched");
}

TEST_F(FormatContestOptionsTest, OneItemRebuildsThatLineOnly) {
  // Only copy_spaces changes; the length 7 and the Space key in the expected line come from the
  // default record.
  editors_state.contest_program_editor.working_copy.copy_spaces = 1;
  format_contest_options(11);
  EXPECT_EQ(std::string(tui_state.menu_items[11]), "Copy spaces = YES, 7 items long, entered as Space");
  for (int item = 0; item < MENU_ITEM_COUNT; ++item) {
    if (item != 11) {
      EXPECT_EQ(std::string(tui_state.menu_items[item]), "untouched") << "item " << item;
    }
  }
}

TEST_F(FormatContestOptionsTest, OtherItemsChangeNothing) {
  // Negative items, the first item past the list and larger numbers all leave every line alone.
  for (const int item : {-2, CONTEST_OPTION_ITEMS, 63, 256}) format_contest_options(item);
  for (std::size_t i = 0; i < tui_state.menu_items.size(); ++i)
    EXPECT_EQ(std::string(tui_state.menu_items[i]), "untouched");
}

// Output that is not the menu gets every key of a list, from the same builder.
TEST(ContestOptionLinesTest, WholeLinesListEveryKey) {
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;
  // Every word of init sequence #1 holds the longest key name, so the whole line is as long as it
  // can get.
  for (auto& key : program.init_sequences[0]) key = KEY_CTRL_RIGHT;
  put_keys(program.trapped_keys[0].sequence, {KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, KEY_CTRL_RIGHT});
  std::string keys = "Ctrl-Right arrow";
  for (int key = 1; key < INIT_SEQUENCE_LENGTH; ++key) keys += ", Ctrl-Right arrow";

  char line[WHOLE_CONTEST_LINE_LENGTH];
  whole_contest_option_line(program, 16, line);
  EXPECT_EQ(std::string(line), "Init sequence #1 = " + keys);
  // The full list exactly fills WHOLE_CONTEST_LINE_LENGTH, leaving room only for the terminator.
  EXPECT_EQ(std::strlen(line), WHOLE_CONTEST_LINE_LENGTH - 1u);
  whole_contest_option_line(program, 12, line);
  // Four names with three ", " separators. The trapped key stays the default's F2, and the list is
  // not cut at 60 columns as the menu line is.
  EXPECT_EQ(std::string(line), "Trapped key #1 = F2: " + keys.substr(0, 4 * 16 + 3 * 2));
  // These items hold no cut list, so the whole line matches the menu line.
  for (const int item : {0, 11, 19, 20}) {
    whole_contest_option_line(program, item, line);
    EXPECT_EQ(std::string(line), line_of(program, item));
  }
}

// Whatever a contest-program file holds, every line ends within its 80
// bytes, and a key list runs past 60 columns by one name and its separator
// at most.
TEST(ContestOptionLinesTest, RandomRecordsGiveLinesWithinTheirBuffer) {
  // Long names, the exchange, codes beyond the name table and the end of a list.
  constexpr KeyCode NOTABLE_KEYS[] = {
      KEY_CTRL_RIGHT, 0x7300, KEY_AFTER599, 0xFF00, 0xFFFF, 0, function_key(10, WITH_SHIFT)};
  // A fixed seed makes any failing record come back on the next run.
  std::mt19937 random(869);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> notable(0, std::size(NOTABLE_KEYS) - 1);
  std::bernoulli_distribution sometimes(0.5);
  // Half the time a word becomes one of the notable keys; otherwise it keeps its random bytes.
  const auto pick_key = [&](le_u16& word) {
    if (sometimes(random)) word = NOTABLE_KEYS[notable(random)];
  };
  for (int record = 0; record < 20000; ++record) {
    ContestProgramConfig program;
    // image_bytes gives the record as raw bytes, so every field, padding included, starts out
    // random.
    for (auto& each : image_bytes(program)) each = static_cast<std::byte>(byte(random));
    for (auto& trapped : program.trapped_keys) {
      pick_key(trapped.key);
      for (auto& key : trapped.sequence) pick_key(key);
    }
    for (auto& sequence : program.init_sequences) {
      for (auto& key : sequence) pick_key(key);
    }
    for (le_u16* key : {&program.speed_down_key, &program.speed_up_key, &program.space_key,
                        &program.advance_after_599_key, &program.confirmation_key}) {
      pick_key(*key);
    }
    // Forces the YES branch of copy spaces in about half the records, whatever the random byte
    // held.
    if (sometimes(random)) program.copy_spaces = 1;
    for (int item = 0; item < CONTEST_OPTION_ITEMS; ++item) {
      char line[MENU_ITEM_LENGTH];
      // The 'x' fill means a missing terminator is caught, not masked by an earlier zero.
      std::memset(line, 'x', sizeof line);
      contest_option_line(program, item, line);
      ASSERT_NE(std::memchr(line, '\0', sizeof line), nullptr) << "record " << record << " item " << item;
      // ASSERT stops at the first bad line instead of reporting thousands of records.
      ASSERT_LE(std::strlen(line), 78u) << line;
    }
  }
}

}  // namespace
}  // namespace keytune
