/*
 * Checks the box that asks which key a CW character should type. The fixture works on the table
 * entry of "." in the editor's working copy of the default CW settings: it runs capture_cw_key on
 * it under scripted keys and stores whatever value comes back. A plain key gives its code, Ctrl-X
 * gives 0, and Ctrl-C gives no value. Ctrl-Z opens a key-sequence editor whose outcome becomes a
 * reference from KEY_SEQ_REF or 0. The tests also check the box's text, the pause after a key,
 * that the screen and window count are restored, and the error shown when every sequence is in
 * use.
 */
#include "editors/cw_characters/capture_cw_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/global_options.h"
#include "editors/cw_characters/cw_editor_fixture.h"
#include "editors/editors_state.h"
#include "support/shown_screen.h"
#include "tui/colour_scheme.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

// The window's frame spans columns 16-63 and rows 3-9; window position
// (c, r) is screen column 17 + c, row 4 + r.
constexpr int KEY_ROW = 7;
// " Key: " is six characters, so the value starts at window column 6, which is screen column 17 +
// 6.
constexpr int VALUE_COLUMN = 23;

// A reference to key-sequence 2 of the settings.
constexpr std::uint16_t SEQUENCE_2 = KEY_SEQ_REF + 2;

class CaptureCwKeyTest : public CwEditorTest {
 protected:
  void SetUp() override {
    CwEditorTest::SetUp();
    editors_state.cw_editor.working_copy = DEFAULT_GLOBAL_OPTIONS.cw_settings;
    set_print_colour(colour(COLOUR_SCREEN));
  }

  // The entry of "." in the working copy.
  le_u16& entry() { return editors_state.cw_editor.working_copy.cw_table[cw_table_index(text_to_morse("."))]; }
  auto& sequence(int n) { return editors_state.cw_editor.working_copy.key_sequences[n]; }
  // Copies every word of sequence n, including those after its ending 0.
  std::vector<KeyCode> keys_of(int n) { return {std::begin(sequence(n)), std::end(sequence(n))}; }

  // Captures for the entry and stores what the capture gives.
  bool capture() {
    return run([this] {
      result = capture_cw_key(entry());
      // The entry changes only when a value comes back, so Ctrl-C leaves it as it was.
      if (result) entry() = *result;
    });
  }

  std::optional<std::uint16_t> result;
};

TEST_F(CaptureCwKeyTest, AsksForTheKeyAndShowsWhatTheEntryTypesNow) {
  entry() = SEQUENCE_2;
  EXPECT_FALSE(capture());
  EXPECT_EQ(screen_text(16, 3, 48), '\xC9' + std::string(46, '\xCD') + '\xBB');
  EXPECT_EQ(screen_text(17, 4, 46), " Hit the key to assign (or Ctrl-C to cancel,  ");
  EXPECT_EQ(screen_text(17, 5, 46), " Ctrl-X for NONE, Ctrl-Z for a key-sequence)  ");
  // Printable keys in a sequence are shown together in double quotes, between commas.
  EXPECT_EQ(screen_text(17, KEY_ROW, 46), " Key: Alt-K,\"HEI\",Alt-K,F2" + std::string(20, ' '));
  EXPECT_EQ(screen_text(16, 9, 48), '\xC8' + std::string(46, '\xCD') + '\xBC');
  // The cursor waits at the start of the value.
  EXPECT_EQ(terminal.cursor_column, VALUE_COLUMN);
  EXPECT_EQ(terminal.cursor_row, KEY_ROW);
}

TEST_F(CaptureCwKeyTest, TheNewValueErasesTheOldOneAndStaysAMoment) {
  entry() = SEQUENCE_2;
  press({"q"});
  EXPECT_TRUE(capture());
  // The last sound is a 100 delay, which keeps the new value on screen before the box closes.
  EXPECT_EQ(terminal.sounds().back(), (SoundEvent{SoundEvent::DELAY, 100, 0}));
  // The new value is padded with spaces over the whole width, so nothing of the longer old text is
  // left.
  EXPECT_EQ(shown_text(terminal, VALUE_COLUMN, KEY_ROW, 40), "'q'" + std::string(37, ' '));
}

struct CwKeyCase {
  const char* name;
  std::uint16_t held;
  std::vector<std::string_view> keys;
  bool captured;
  std::uint16_t stored;
};

// Lets gtest print a case by its name.
void PrintTo(const CwKeyCase& c, std::ostream* os) { *os << c.name; }

class CwKeyCaptureTest : public CaptureCwKeyTest, public ::testing::WithParamInterface<CwKeyCase> {};

TEST_P(CwKeyCaptureTest, StoresTheValue) {
  const CwKeyCase& c = GetParam();
  entry() = c.held;
  for (const std::string_view key : c.keys) press({key});
  // Taken after the keys are queued but before the capture, so the screen must come back exactly
  // as it was.
  const TextMemory before = text_memory();
  EXPECT_TRUE(capture());
  EXPECT_EQ(result.has_value(), c.captured);
  EXPECT_EQ(entry(), c.stored);
  EXPECT_EQ(text_memory(), before);
  EXPECT_EQ(tui_state.windows.count, 0);
}

// Cancelling differs by case: Ctrl-C at the key prompt keeps the entry, while cancelling a new
// sequence stores 0 and cancelling the referred one keeps the reference. 0xFF10 refers to no
// sequence, so Ctrl-Z takes the first free one, index 4 in the default settings.
INSTANTIATE_TEST_SUITE_P(
    Keys, CwKeyCaptureTest,
    ::testing::Values(
        CwKeyCase{"Letter", 'E', {"q"}, true, 'q'}, CwKeyCase{"ExtendedKey", 'E', {"F2"}, true, KEY_F2},
        CwKeyCase{"EscIsAKey", 'E', {"Esc"}, true, KEY_ESC},
        CwKeyCase{"CtrlXStoresNone", SEQUENCE_2, {"Ctrl-X"}, true, 0},
        CwKeyCase{"CtrlCCancels", 'E', {"Ctrl-C"}, false, 'E'},
        CwKeyCase{"CtrlCKeepsAReference", SEQUENCE_2, {"Ctrl-C"}, false, SEQUENCE_2},
        CwKeyCase{"Ctrl2IsNotCtrlC", 'E', {"Ctrl-2"}, true, extended_key_code(scan::CTRL_2)},
        CwKeyCase{"ASequenceForAKey", 'E', {"Ctrl-Z", "a", "b", "Ctrl-X"}, true, KEY_SEQ_REF + 4},
        CwKeyCase{"AnEmptySequenceIsNone", 'E', {"Ctrl-Z", "Ctrl-X"}, true, 0},
        CwKeyCase{"ACancelledNewSequenceIsNone", 'E', {"Ctrl-Z", "a", "Ctrl-C"}, true, 0},
        CwKeyCase{"EditingTheReferredSequence", SEQUENCE_2, {"Ctrl-Z", "x", "Ctrl-X"}, true, SEQUENCE_2},
        CwKeyCase{"CancellingTheReferredSequenceKeepsTheReference", SEQUENCE_2, {"Ctrl-Z", "Ctrl-C"}, true, SEQUENCE_2},
        CwKeyCase{"EmptyingTheReferredSequence", SEQUENCE_2, {"Ctrl-Z", "Ctrl-X"}, true, 0},
        CwKeyCase{"NoSuchSequenceTakesAFreeOne", 0xFF10, {"Ctrl-Z", "a", "Ctrl-X"}, true, KEY_SEQ_REF + 4}),
    [](const ::testing::TestParamInfo<CwKeyCase>& info) { return std::string(info.param.name); });

TEST_F(CaptureCwKeyTest, ASequenceOfEightKeysEndsByItself) {
  // The eighth key ends the sequence by itself and is stored; "F2" is not a command here.
  press({"Ctrl-Z", "a", "b", "c", "d", "e", "f", "g", "F2"});
  EXPECT_TRUE(capture());
  EXPECT_EQ(entry(), KEY_SEQ_REF + 4);
  EXPECT_EQ(keys_of(4), (std::vector<KeyCode>{'a', 'b', 'c', 'd', 'e', 'f', 'g', KEY_F2}));
  // Sequence 5 stays all zeros, so nothing was written past the eight words of sequence 4.
  EXPECT_EQ(keys_of(5), std::vector<KeyCode>(8, 0)) << "nothing written past the sequence";
}

TEST_F(CaptureCwKeyTest, TheSequenceIsEnteredWithoutTheExchange) {
  press({"Ctrl-Z"});
  EXPECT_FALSE(capture());
  EXPECT_EQ(screen_text(5, 5, 46), "(hit Ctrl-C to cancel, Ctrl-X to end sequence)");
  EXPECT_EQ(tui_state.windows.count, 2) << "over the key capture";
}

TEST_F(CaptureCwKeyTest, EditingTheReferredSequenceKeepsTheKeysBehindItsEnd) {
  entry() = SEQUENCE_2;
  press({"Ctrl-Z", "x", "Ctrl-X"});
  EXPECT_TRUE(capture());
  // Only 'x' and an ending 0 are written, so the old keys after them stay in place.
  EXPECT_EQ(keys_of(2), (std::vector<KeyCode>{'x', 0, 'E', 'I', *alt_key('K'), KEY_F2, 0, 0}));
}

TEST_F(CaptureCwKeyTest, EmptyingASequenceLeavesItFree) {
  press({"Ctrl-Z", "Ctrl-X"});
  EXPECT_TRUE(capture());
  // A first word of 0 marks the sequence as free again.
  EXPECT_EQ(sequence(4)[0], 0);
}

TEST_F(CaptureCwKeyTest, WithEverySequenceInUseCtrlZSaysSoAndChangesNothing) {
  // A non-zero first word counts as in use, so all sixteen are taken.
  for (int n = 0; n < KEY_SEQUENCE_COUNT; ++n) sequence(n)[0] = 'k';
  const CwSettings before = editors_state.cw_editor.working_copy;
  press({"Ctrl-Z"}).then([&] {
    EXPECT_TRUE(frame_shows(text_memory(), " ERROR! "));
    EXPECT_TRUE(frame_shows(text_memory(), "All 16 key-sequences are in use!"));
    EXPECT_EQ(tui_state.windows.count, 1) << "the key capture closed under it";
  });
  // This key answers the error box.
  press({"x"});
  EXPECT_TRUE(capture());
  EXPECT_FALSE(result.has_value());
  EXPECT_TRUE(same_settings(editors_state.cw_editor.working_copy, before));
  // The error sounds two tones.
  EXPECT_EQ(terminal.tone_count(), 2u) << "the two beeps of an error";
  EXPECT_EQ(tui_state.windows.count, 0);
}

}  // namespace
}  // namespace keytune::testing
