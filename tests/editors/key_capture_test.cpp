/*
 * Drives capture_key, the window that asks for a single key, through EditorTest's scripted
 * terminal. The tests check the drawn window, the prompt, the name of the key held now and where
 * the cursor waits. They also check which keys store themselves, that Ctrl-X stores KEY_NONE and
 * Ctrl-C cancels, and that closing the window restores the screen and the window count. When no
 * scripted key is left, run returns false with the window still shown, and the drawing tests rely
 * on that.
 */
#include "editors/key_capture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/global_options.h"
#include "editors/editors_state.h"
#include "support/editor_test.h"
#include "support/shown_screen.h"
#include "tui/colour_scheme.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

// The window's frame spans columns 13-56 and rows 3-9; its interior starts
// at column 14, row 4.
constexpr int PROMPT_ROW = 4;
constexpr int KEY_ROW = 7;
// The label starts one blank into the window's interior, and the key name follows the five
// characters of "Key: ".
constexpr int LABEL_COLUMN = 15;
constexpr int NAME_COLUMN = 20;
// value() in a constant expression would fail to compile if alt_key('I') gave no code.
constexpr KeyCode ALT_I = alt_key('I').value();

class KeyCaptureTest : public EditorTest {
 protected:
  // The global options editor leaves its prompts in the heading colour.
  void SetUp() override {
    EditorTest::SetUp();
    set_print_colour(colour(COLOUR_HEADING));
  }

  std::optional<KeyCode> capture(KeyCode held) {
    std::optional<KeyCode> result = KEY_AFTER599;  // no key capture gives this
    // run is true only when capture_key returned using the scripted keys alone.
    EXPECT_TRUE(run([&] { result = capture_key("Hit the initialization key", held); }));
    return result;
  }
};

TEST_F(KeyCaptureTest, AsksForTheKeyAndShowsTheOneHeldNow) {
  // With no key scripted, the dialog is still waiting, so the window is inspected as it is shown.
  EXPECT_FALSE(run([&] { capture_key("Hit the initialization key", KEY_CTRL_RIGHT); }));
  EXPECT_EQ(screen_text(13, 3, 44), '\xC9' + std::string(42, '\xCD') + '\xBB');
  EXPECT_EQ(screen_text(13, PROMPT_ROW, 44), "\xBA Hit the initialization key" + std::string(15, ' ') + '\xBA');
  EXPECT_EQ(screen_text(14, PROMPT_ROW + 1, 42), " (hit Ctrl-C to cancel, Ctrl-X for NONE)  ");
  EXPECT_EQ(screen_text(14, KEY_ROW, 42), " Key: Ctrl-Right arrow" + std::string(20, ' '));
  EXPECT_EQ(screen_text(13, 9, 44), '\xC8' + std::string(42, '\xCD') + '\xBC');
  EXPECT_EQ(terminal.cursor_column, NAME_COLUMN) << "on the first letter of the name";
  EXPECT_EQ(terminal.cursor_row, KEY_ROW);
  EXPECT_EQ(attribute_at(14, PROMPT_ROW), colour(COLOUR_WINDOW));
  EXPECT_EQ(attribute_at(LABEL_COLUMN, PROMPT_ROW), colour(COLOUR_HEADING)) << "the caller's print colour";
}

TEST_F(KeyCaptureTest, TheDefaultMarkerShowsAsNone) {
  EXPECT_FALSE(run([&] { capture_key("Hit the disable key", DEFAULT_KEY); }));
  EXPECT_EQ(screen_text(LABEL_COLUMN, KEY_ROW, 10), "Key: NONE ");
}

TEST_F(KeyCaptureTest, ThePromptIsShownAsText) {
  EXPECT_FALSE(run([&] { capture_key("%s~A%n", KEY_NONE); }));
  EXPECT_EQ(screen_text(LABEL_COLUMN, PROMPT_ROW, 7), "%s~A%n ");
}

struct CaptureCase {
  const char* name;
  KeyCode held;
  std::vector<std::string_view> keys;
  std::optional<KeyCode> captured;  // none: cancelled
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class KeyCaptureKeysTest : public KeyCaptureTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(KeyCaptureKeysTest, StoresTheKeyAsReadAndPutsTheScreenBack) {
  const CaptureCase& c = GetParam();
  // A row of dots under the window shows whether closing it puts back what was there.
  screen_print(0, 7, std::string(80, '.'));
  const TextMemory before = text_memory();
  for (const std::string_view key : c.keys) press({key});
  EXPECT_EQ(capture(c.held), c.captured);
  EXPECT_EQ(text_memory(), before);
  EXPECT_EQ(tui_state.windows.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCaptureKeysTest,
    ::testing::Values(CaptureCase{"F2", ALT_I, {"F2"}, KEY_F2}, CaptureCase{"EscIsAKey", ALT_I, {"Esc"}, KEY_ESC},
                      CaptureCase{"EnterIsAKey", ALT_I, {"Enter"}, KEY_ENTER},
                      CaptureCase{"CtrlZIsAKey", ALT_I, {"Ctrl-Z"}, KEY_CTRL_Z},
                      CaptureCase{"AltX", ALT_I, {"Alt-X"}, alt_key('X')}, CaptureCase{"Letter", ALT_I, {"q"}, 'q'},
                      CaptureCase{"CtrlXStoresNone", ALT_I, {"Ctrl-X"}, KEY_NONE},
                      CaptureCase{"CtrlXEndsTheDefaultMarker", DEFAULT_KEY, {"Ctrl-X"}, KEY_NONE},
                      CaptureCase{"CtrlCCancels", ALT_I, {"Ctrl-C"}, std::nullopt},
                      CaptureCase{"CtrlCOnTheDefaultMarker", DEFAULT_KEY, {"Ctrl-C"}, std::nullopt}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

// The extended keys whose scan codes equal the character codes of Ctrl-C
// and Ctrl-X are keys like any other.
TEST_F(KeyCaptureTest, OnlyTheWholeKeyCodesOfCtrlCAndCtrlXAct) {
  press({"Ctrl-2"});  // character 0, scan code 3
  EXPECT_EQ(capture(ALT_I), extended_key_code(scan::CTRL_2));

  press({"Alt-O"});  // scan code 24
  EXPECT_EQ(capture(ALT_I), alt_key('O'));
}

TEST_F(KeyCaptureTest, TheNewNameErasesTheOldOneAndStaysAMomentBeforeTheWindowCloses) {
  press({"F2"});
  // The blanks after "Key: F2" must cover every character of the longer old name.
  EXPECT_EQ(capture(KEY_CTRL_RIGHT), KEY_F2);  // Ctrl-Right arrow, the longest name
  ASSERT_FALSE(terminal.sounds().empty());
  EXPECT_EQ(terminal.sounds().back(), (SoundEvent{SoundEvent::DELAY, 100, 0}));
  // What the user saw during the pause, the last frame shown.
  EXPECT_EQ(shown_text(terminal, LABEL_COLUMN, KEY_ROW, 27), "Key: F2" + std::string(20, ' '));
}

TEST_F(KeyCaptureTest, ShowsTheKeyOfAFieldOfARecord) {
  // The held key comes from a field of the shared options buffer, as the editor passes it.
  editors_state.global_options_buffer.init_key = ALT_I;
  press({"Alt-F8"});
  EXPECT_TRUE(run([] {
    EXPECT_EQ(capture_key("Hit the initialization key", editors_state.global_options_buffer.init_key),
              function_key(8, WITH_ALT));
  }));
  EXPECT_EQ(shown_text(terminal, LABEL_COLUMN, KEY_ROW, 11), "Key: Alt-F8");
}

// A paste sends many keys at once: one is taken, the others wait for the
// screen that reads keys next.
TEST_F(KeyCaptureTest, APastedBurstStoresItsFirstKeyAndLeavesTheRest) {
  type("abc");
  press({"F10"});
  EXPECT_EQ(capture(KEY_NONE), 'a');
  // The keys after the first come back in order to the next reader.
  EXPECT_TRUE(run([] {
    EXPECT_EQ(read_key(), 'b');
    EXPECT_EQ(read_key(), 'c');
    EXPECT_EQ(read_key(), KEY_F10);
  }));
}

}  // namespace
}  // namespace keytune::testing
