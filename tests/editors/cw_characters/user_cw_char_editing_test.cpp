// Adding and deleting user-defined CW characters in the editor, with every
// refusal as the user reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/cw_settings.h"
#include "config/morse_code.h"
#include "config/record_image.h"
#include "editors/cw_characters/cw_editor_fixture.h"
#include "editors/editors_state.h"
#include "support/record_bytes.h"
#include "support/shown_screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

// From the first entry to the first user-defined character.
const std::vector<std::string_view> TO_THE_LIST = {"Right", "Right", "Down", "Down", "Down", "Down", "Down", "Down"};

// Cuts after the last non-blank character; for an all-blank row find_last_not_of gives npos, npos
// + 1 wraps to 0, and the result is empty.
std::string without_trailing_blanks(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The message of an error box as it was passed: its first line from window
// column 1, a second one from column 0 with its leading blank.
std::string error_message(const TextMemory& frame) {
  // The box's first text row is screen row 11 from column 17, 47 wide; its second is row 12 from
  // column 16, one wider, so that a leading blank there is kept.
  std::string message = without_trailing_blanks(frame_row(frame, 11).substr(17, 47));
  const std::string second = without_trailing_blanks(frame_row(frame, 12).substr(16, 48));
  // A one-line message leaves row 12 blank, so no "\n" is added; ALL_DITS, for example, comes back
  // as two lines, the second starting with a blank.
  return second.empty() ? message : message + "\n" + second;
}

// The error box the editor waits in.
std::string error_message() { return error_message(text_memory()); }

// A user-defined line of the table from window column 38: "%15s = %-20.20s".
std::string user_line(int k) { return screen_text(39, 8 + k, 38); }

// Right-aligns the code in 15 columns, adds " = " and the key, then pads to 38: "..-.." with "F2"
// gives 10 blanks, the code, " = F2" (20 characters) and 18 more blanks. The code must be at most
// 15 characters and the line at most 38, since both sizes are subtracted unsigned.
std::string line_of(std::string_view code, std::string_view key) {
  std::string line = std::string(15 - code.size(), ' ') + std::string(code) + " = " + std::string(key);
  return line + std::string(38 - line.size(), ' ');
}

// The placeholder row below the last user-defined character, as wide as a user_line.
const std::string NEW_LINE = "    <NEW USER-DEFINED CW-CHARACTER>   ";

// Shares CwEditorTest's settings and editor runner and only adds a way to queue a list of named
// keys.
class UserCwCharEditingTest : public CwEditorTest {
 protected:
  // Each key is queued by its own press call, in the given order.
  void press_keys(const std::vector<std::string_view>& keys) {
    for (const std::string_view key : keys) press({key});
  }
};

// A code typed into the input box; refusal holds the expected error box text, or nullopt when the
// code is taken.
struct EntryCase {
  const char* name;
  std::string typed;
  std::optional<std::string> refusal;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class AddUserCwCharTest : public UserCwCharEditingTest, public ::testing::WithParamInterface<EntryCase> {};

// The fixture's settings hold five user-defined characters, so an accepted code goes to slot 5 and
// the placeholder moves down to row 6.
TEST_P(AddUserCwCharTest, TakesACodeOnlyWhereNoOtherCharacterHasIt) {
  const EntryCase& c = GetParam();
  press({"Ins"});
  type(c.typed);
  press({"Enter"});
  // Only an accepted code leads on to key capture, which takes the Q; after a refusal the editor
  // stays in the error box.
  if (!c.refusal) press({"Q"});
  // false: the script runs out while the editor still waits for a key.
  EXPECT_FALSE(run_editor());
  if (c.refusal) {
    EXPECT_EQ(error_message(), *c.refusal);
    // A refused code must leave the working copy identical to the settings the editor started
    // from.
    EXPECT_TRUE(same_settings(editors_state.cw_editor.working_copy, region));
    return;
  }
  EXPECT_EQ(tui_state.windows.count, 1) << "back in the table";
  EXPECT_EQ(editors_state.cw_editor.working_copy.user_cw_chars[5].code, text_to_morse(c.typed));
  EXPECT_EQ(editors_state.cw_editor.working_copy.user_cw_chars[5].key, 'Q');
  EXPECT_EQ(user_line(5), line_of(c.typed, "'Q'"));
  EXPECT_EQ(user_line(6), NEW_LINE);
  // The bar was on the first entry "." when Ins was pressed and does not follow the new line.
  EXPECT_EQ(entry_under_bar(), ".") << "the selection stays";
}

// The "\n " in these messages matches error_message, which joins the second row with its leading
// blank.
const std::string NORMAL = "The entered CW-character is of 'normal'-type\n and can be edited directly.";
const std::string ALL_DITS = "The entered CW-character is all dits; you\n can't edit an error character!";
const std::string ONLY_DASHES_AND_DOTS = "The CW-character may only contain dashes ('-')\n and dots ('.')!";

// The cases mark where a code counts as normal: "-....-" and ".----" are refused as normal,
// "..-.." of the same length is taken, and every four-element code is normal. Six dots are taken
// but seven are all dits, fifteen elements are still accepted, and any character other than '-' or
// '.' is refused, including a leading blank.
INSTANTIATE_TEST_SUITE_P(Entries, AddUserCwCharTest,
                         ::testing::Values(EntryCase{"NormalOfSixElements", "-....-", NORMAL},
                                           EntryCase{"NormalOfFiveElements", ".----", NORMAL},
                                           EntryCase{"FourElementsAreAllNormal", ".-.-", NORMAL},
                                           EntryCase{"SixDots", "......", std::nullopt},
                                           EntryCase{"SevenDots", ".......", ALL_DITS},
                                           EntryCase{"FiveElementsNotNormal", "..-..", std::nullopt},
                                           EntryCase{"FifteenElements", "-------------..", std::nullopt},
                                           EntryCase{"OtherCharacters", ".-x-.", ONLY_DASHES_AND_DOTS},
                                           EntryCase{"ALeadingBlank", " .-.-..", ONLY_DASHES_AND_DOTS}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// Ins alone opens the box; the script then ends, so the screen shows the box waiting for input.
TEST_F(UserCwCharEditingTest, AsksForTheCodeInAnInputBox) {
  press({"Ins"});
  EXPECT_FALSE(run_editor());
  // "Enter the CW-character:" and a field of 15: an interior of 41 from column 20.
  EXPECT_EQ(screen_text(19, 11, 43), '\xC9' + std::string(41, '\xCD') + '\xBB');
  EXPECT_EQ(screen_text(20, 13, 41), " Enter the CW-character:" + std::string(17, ' '));
  // The cursor waits at column 45 of row 13, after the prompt.
  EXPECT_EQ(terminal.cursor_column, 45);
  EXPECT_EQ(terminal.cursor_row, 13);
}

// The first Esc ends one addition in the input box, and Enter on an empty field ends the second;
// the last Esc then leaves the editor.
TEST_F(UserCwCharEditingTest, EscOrNothingEnteredEndsTheAdditionSilently) {
  press({"Ins", "Esc", "Ins", "Enter", "Esc"});
  // true: the editor returned before the keys ran out.
  EXPECT_TRUE(run_editor());
  EXPECT_EQ(accepted, false);
  // A refusal would sound a tone, so zero tones means neither attempt opened an error box.
  EXPECT_EQ(terminal.tone_count(), 0u) << "no error box";
  EXPECT_EQ(terminal.keys_left(), 0u) << "no question on leaving";
}

// TO_THE_LIST reaches the first of five user-defined characters, and five more Downs reach the
// placeholder, where Enter starts an addition just as Ins does.
TEST_F(UserCwCharEditingTest, EnterOnTheNewLineAddsACharacter) {
  press_keys(TO_THE_LIST);
  press({"Down", "Down", "Down", "Down", "Down", "Enter"});
  type("..-..");
  press({"Enter", "F2"});
  EXPECT_FALSE(run_editor());
  EXPECT_EQ(user_line(5), line_of("..-..", "F2"));
  EXPECT_EQ(entry_under_bar(), "..-..") << "the new line became the new character";
}

// Esc then leaves without a question: nothing changed.
TEST_F(UserCwCharEditingTest, CtrlCInTheKeyCaptureOfANewCharacterLeavesNoTrace) {
  // Ctrl-C comes after the code was taken, in the key capture, and must undo the addition itself.
  press({"Ins"});
  type("..-..");
  press({"Enter", "Ctrl-C", "Esc"});
  EXPECT_TRUE(run_editor());
  EXPECT_EQ(accepted, false);
  // The last frame seen at a key wait shows row 13, user row 5, as the placeholder again.
  EXPECT_EQ(frame_row(terminal.shown_at_key_waits().back(), 13).substr(39, 38), NEW_LINE);
}

// A free place may still hold the key of a character deleted before, even
// a reference to a sequence that another character types.
TEST_F(UserCwCharEditingTest, ANewCharacterStartsWithoutAKey) {
  // Slot 5 is free but still holds a reference to sequence 0.
  region.user_cw_chars[5].key = KEY_SEQ_REF + 0;
  press({"Ins"});
  type("..-..");
  press({"Enter"});
  EXPECT_FALSE(run_editor());
  // The key capture shows NONE instead of the stale reference.
  EXPECT_EQ(screen_text(18, 7, 12), "Key: NONE   ");
}

// Sequences 0 to 3 are in use in the fixture's settings, so the first free one is 4 even though
// slot 5 pointed at 0 before.
TEST_F(UserCwCharEditingTest, CtrlZForANewCharacterTakesTheFirstFreeSequence) {
  region.user_cw_chars[5].key = KEY_SEQ_REF + 0;
  press({"Ins"});
  type("..-..");
  // F10 ends the editor and writes the working copy back into region, which the checks below read.
  press({"Enter", "Ctrl-Z", "x", "Ctrl-X", "F10"});
  EXPECT_TRUE(run_editor());
  EXPECT_EQ(region.user_cw_chars[5].key, KEY_SEQ_REF + 4) << "the first free sequence";
  EXPECT_EQ(region.key_sequences[0][0], 'C') << "the sequence of -.-.--.- as it was";
  EXPECT_EQ(region.key_sequences[4][0], 'x');
}

// with_user_chars(16) fills every user-defined slot.
TEST_F(UserCwCharEditingTest, SixteenCharactersAreTheLimit) {
  region = with_user_chars(16);
  press({"Ins"});
  EXPECT_FALSE(run_editor());
  EXPECT_EQ(error_message(), "Only 16 user-defined CW-characters allowed!");
  EXPECT_TRUE(same_settings(editors_state.cw_editor.working_copy, region));
}

// Fifteen Downs from the first user-defined character reach the sixteenth; Enter then z gives it
// the key 'z' before Del removes it.
TEST_F(UserCwCharEditingTest, TheLastOfSixteenIsEditedAndDeletedLikeTheOthers) {
  region = with_user_chars(16);
  press_keys(TO_THE_LIST);
  for (int i = 0; i < 15; ++i) press({"Down"});
  press({"Enter", "z", "Del"});
  EXPECT_FALSE(run_editor());
  EXPECT_EQ(editors_state.cw_editor.working_copy.user_cw_chars[15].key, 'z');
  // Deletion clears only the code: the key 'z' stays in slot 15.
  EXPECT_EQ(editors_state.cw_editor.working_copy.user_cw_chars[15].code, 0);
  EXPECT_EQ(user_line(15), NEW_LINE) << "on window row 22";
  EXPECT_EQ(entry_under_bar(), "<NEW USER-DEFINED CW-CHARACTER>");
}

// A key that deletes the character under the bar.
struct DeleteCase {
  const char* name;
  std::string_view key;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteUserCwCharTest : public UserCwCharEditingTest, public ::testing::WithParamInterface<DeleteCase> {};

// The bar is on the first of five user-defined characters, so after the deletion rows 0 to 3 hold
// the former rows 1 to 4, row 4 becomes the placeholder and the old placeholder row 5 is blanked.
TEST_P(DeleteUserCwCharTest, TheOthersMoveUpAndTheOldLastRowIsBlanked) {
  press_keys(TO_THE_LIST);
  press({GetParam().key});
  EXPECT_FALSE(run_editor());
  EXPECT_EQ(user_line(0), line_of("-..-..--.", "\"/P\""));
  EXPECT_EQ(user_line(3), line_of("...-.-.", "Enter"));
  EXPECT_EQ(user_line(4), NEW_LINE);
  EXPECT_EQ(user_line(5), std::string(38, ' '));
  EXPECT_EQ(entry_under_bar(), "-..-..--.") << "the selection stays on its row";
  const CwSettings& copy = editors_state.cw_editor.working_copy;
  EXPECT_EQ(copy.user_cw_chars[3].code, text_to_morse("...-.-."));
  EXPECT_EQ(copy.user_cw_chars[4].code, 0);
  EXPECT_EQ(copy.user_cw_chars[4].key, region.user_cw_chars[4].key) << "only the code ends the list";
}

// Del and Backspace must give the same result.
INSTANTIATE_TEST_SUITE_P(Keys, DeleteUserCwCharTest,
                         ::testing::Values(DeleteCase{"Del", "Del"}, DeleteCase{"Backspace", "Backspace"}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// Keys that put the bar somewhere and then try to delete, and the entry the bar must still be on
// afterwards.
struct RefusedDeleteCase {
  const char* name;
  std::vector<std::string_view> keys;
  std::string entry;  // under the bar
};

void PrintTo(const RefusedDeleteCase& c, std::ostream* os) { *os << c.name; }

class RefusedDeleteTest : public UserCwCharEditingTest, public ::testing::WithParamInterface<RefusedDeleteCase> {};

// Any key closes the box; the bar is back where it was.
TEST_P(RefusedDeleteTest, OnlyUserDefinedCharactersCanBeDeleted) {
  // Space is pressed after the delete key to close the error box.
  press_keys(GetParam().keys);
  press({"Space"});
  EXPECT_FALSE(run_editor());
  // The frame before the last wait is the one with the error box up; the last is after Space
  // closed it.
  const auto& waits = terminal.shown_at_key_waits();
  ASSERT_GE(waits.size(), 2u);
  EXPECT_EQ(error_message(waits[waits.size() - 2]), "Only user-defined CW-characters can be deleted!");
  EXPECT_TRUE(same_settings(editors_state.cw_editor.working_copy, region));
  EXPECT_EQ(tui_state.windows.count, 1);
  EXPECT_EQ(entry_under_bar(), GetParam().entry);
}

// The placeholder is reached with two Rights and eleven Downs: six to the list, five past its
// characters.
INSTANTIATE_TEST_SUITE_P(Entries, RefusedDeleteTest,
                         ::testing::Values(RefusedDeleteCase{"DelOnANormalEntry", {"Del"}, "."},
                                           RefusedDeleteCase{"BackspaceOnANormalEntry", {"Down", "Backspace"}, "-"},
                                           RefusedDeleteCase{"DelOnTheNewLine",
                                                             {"Right", "Right", "Down", "Down", "Down", "Down", "Down",
                                                              "Down", "Down", "Down", "Down", "Down", "Down", "Del"},
                                                             "<NEW USER-DEFINED CW-CHARACTER>"}),
                         [](const ::testing::TestParamInfo<RefusedDeleteCase>& info) {
                           return std::string(info.param.name);
                         });

// The default characters -.-.--.- and -..-..--. type key sequences 0 and 1;
// a sequence nothing refers to any more is freed, all its keys 0, so that
// the 16 cannot run out for good.
struct LastReferenceCase {
  // Used as the test name.
  const char* name;
  std::vector<std::string_view> keys;  // on the first user-defined character
  bool also_referred_by_e;             // the normal entry "." types sequence 0 too
  bool sequence_freed;
};

void PrintTo(const LastReferenceCase& c, std::ostream* os) { *os << c.name; }

class LastReferenceTest : public UserCwCharEditingTest, public ::testing::WithParamInterface<LastReferenceCase> {};

TEST_P(LastReferenceTest, FreesTheSequenceOnlyWhenNothingElseRefersToIt) {
  const LastReferenceCase& c = GetParam();
  // Points the table entry of "." at sequence 0, so sequence 0 still has a reference after the
  // first user-defined character gives up its own.
  if (c.also_referred_by_e) region.cw_table[cw_table_index(text_to_morse("."))] = KEY_SEQ_REF + 0;
  // Snapshot of the starting settings, for comparison after F10 writes region back.
  const CwSettings before = region;
  press_keys(TO_THE_LIST);
  press_keys(c.keys);
  press({"F10"});
  EXPECT_TRUE(run_editor());
  // Sequence 0 as a vector, so gtest prints all its keys on a mismatch.
  const std::vector<KeyCode> keys(std::begin(region.key_sequences[0]), std::end(region.key_sequences[0]));
  if (c.sequence_freed) {
    EXPECT_EQ(keys, std::vector<KeyCode>(KEY_SEQUENCE_LENGTH, KEY_NONE));
  } else {
    EXPECT_EQ(keys, std::vector<KeyCode>(std::begin(before.key_sequences[0]), std::end(before.key_sequences[0])));
  }
  // Every other sequence must be byte-for-byte as it was; only sequence 0 can change.
  for (int n = 1; n < KEY_SEQUENCE_COUNT; ++n) {
    EXPECT_EQ(std::memcmp(region.key_sequences[n], before.key_sequences[n], sizeof region.key_sequences[n]), 0)
        << "sequence " << n;
  }
}

// The sequence is freed by deletion, by a plain key (Enter then q), or by Ctrl-X, but only when no
// other reference remains; Ctrl-C in the capture keeps it.
INSTANTIATE_TEST_SUITE_P(
    Ways, LastReferenceTest,
    ::testing::Values(LastReferenceCase{"DeletedCharacter", {"Del"}, false, true},
                      LastReferenceCase{"DeletedCharacterWithAnotherReference", {"Del"}, true, false},
                      LastReferenceCase{"PlainKeyInstead", {"Enter", "q"}, false, true},
                      LastReferenceCase{"PlainKeyInsteadWithAnotherReference", {"Enter", "q"}, true, false},
                      LastReferenceCase{"NoneInstead", {"Enter", "Ctrl-X"}, false, true},
                      LastReferenceCase{"CancelledCaptureKeepsIt", {"Enter", "Ctrl-C"}, false, false}),
    [](const ::testing::TestParamInfo<LastReferenceCase>& info) { return std::string(info.param.name); });

// Freed, a sequence is there for the next Ctrl-Z, also with all 16 taken before.
TEST_F(UserCwCharEditingTest, AFreedSequenceServesTheNextCtrlZ) {
  // Sequences 4 onwards get a first key, so together with 0 to 3 none is free before the deletion.
  for (int n = 4; n < KEY_SEQUENCE_COUNT; ++n) region.key_sequences[n][0] = 'k';
  press_keys(TO_THE_LIST);
  // Del frees sequence 0; Right then moves the bar to the entry beside the list, and Enter with
  // Ctrl-Z gives it a sequence.
  press({"Del", "Right", "Enter", "Ctrl-Z", "x", "Ctrl-X", "F10"});
  EXPECT_TRUE(run_editor());
  // The entry beside the list now refers to sequence 0, the only one freed.
  EXPECT_EQ(region.cw_table[cw_table_index(text_to_morse("-....-"))], KEY_SEQ_REF + 0) << "the entry beside the list";
  EXPECT_EQ(region.key_sequences[0][0], 'x');
}

}  // namespace
}  // namespace keytune::testing
