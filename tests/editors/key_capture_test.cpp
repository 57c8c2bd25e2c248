#include "editors/key_capture.h"

#include <gtest/gtest.h>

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
constexpr int LABEL_COLUMN = 15;
constexpr int NAME_COLUMN = 20;

class KeyCaptureTest : public EditorTest {
 protected:
  // The global options editor leaves its prompts in the heading colour.
  void SetUp() override {
    EditorTest::SetUp();
    set_print_colour(colour(COLOUR_HEADING));
  }

  std::uint16_t capture(KeyCode& key) {
    std::uint16_t result = 0xAAAA;
    EXPECT_TRUE(run([&] { result = capture_key("Hit the initialization key", key); }));
    return result;
  }
};

TEST_F(KeyCaptureTest, AsksForTheKeyAndShowsTheOneHeldNow) {
  KeyCode key = 0x7400;  // Ctrl-Right arrow
  EXPECT_FALSE(run([&] { capture_key("Hit the initialization key", key); }));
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
  KeyCode key = DEFAULT_KEY;
  EXPECT_FALSE(run([&] { capture_key("Hit the disable key", key); }));
  EXPECT_EQ(screen_text(LABEL_COLUMN, KEY_ROW, 10), "Key: NONE ");
}

TEST_F(KeyCaptureTest, ThePromptIsShownAsText) {
  KeyCode key = 0;
  EXPECT_FALSE(run([&] { capture_key("%s~A%n", key); }));
  EXPECT_EQ(screen_text(LABEL_COLUMN, PROMPT_ROW, 7), "%s~A%n ");
}

struct CaptureCase {
  const char* name;
  KeyCode held;
  std::vector<std::string_view> keys;
  std::uint16_t result;
  KeyCode stored;
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class KeyCaptureKeysTest : public KeyCaptureTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(KeyCaptureKeysTest, StoresTheKeyAsReadAndPutsTheScreenBack) {
  const CaptureCase& c = GetParam();
  screen_print(0, 7, "%s", std::string(80, '.').c_str());
  const TextMemory before = text_memory();
  for (const std::string_view key : c.keys) press({key});
  KeyCode key = c.held;
  EXPECT_EQ(capture(key), c.result);
  EXPECT_EQ(key, c.stored);
  EXPECT_EQ(text_memory(), before);
  EXPECT_EQ(tui_state.windows.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCaptureKeysTest,
    ::testing::Values(CaptureCase{"F2", 0x1700, {"F2"}, KEY_CAPTURED, 0x3C00},
                      CaptureCase{"EscIsAKey", 0x1700, {"Esc"}, KEY_CAPTURED, 27},
                      CaptureCase{"EnterIsAKey", 0x1700, {"Enter"}, KEY_CAPTURED, 13},
                      CaptureCase{"CtrlZIsAKey", 0x1700, {"Ctrl-Z"}, KEY_CAPTURED, 26},
                      CaptureCase{"AltX", 0x1700, {"Alt-X"}, KEY_CAPTURED, 0x2D00},
                      CaptureCase{"Letter", 0x1700, {"q"}, KEY_CAPTURED, 'q'},
                      CaptureCase{"CtrlXStoresNone", 0x1700, {"Ctrl-X"}, KEY_CAPTURED, 0},
                      CaptureCase{"CtrlXEndsTheDefaultMarker", DEFAULT_KEY, {"Ctrl-X"}, KEY_CAPTURED, 0},
                      CaptureCase{"CtrlCCancels", 0x1700, {"Ctrl-C"}, KEY_CAPTURE_CANCELLED, 0x1700},
                      CaptureCase{
                          "CtrlCKeepsTheDefaultMarker", DEFAULT_KEY, {"Ctrl-C"}, KEY_CAPTURE_CANCELLED, DEFAULT_KEY}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

// The extended keys whose scan codes equal the character codes of Ctrl-C
// and Ctrl-X are keys like any other.
TEST_F(KeyCaptureTest, OnlyTheWholeKeyCodesOfCtrlCAndCtrlXAct) {
  press({"Ctrl-2"});  // character 0, scan code 3
  KeyCode key = 0x1700;
  EXPECT_EQ(capture(key), KEY_CAPTURED);
  EXPECT_EQ(key, 0x0300);

  press({"Alt-O"});  // scan code 24
  EXPECT_EQ(capture(key), KEY_CAPTURED);
  EXPECT_EQ(key, 0x1800);
}

TEST_F(KeyCaptureTest, TheNewNameErasesTheOldOneAndStaysAMomentBeforeTheWindowCloses) {
  KeyCode key = 0x7400;  // Ctrl-Right arrow, the longest name
  press({"F2"});
  EXPECT_EQ(capture(key), KEY_CAPTURED);
  ASSERT_FALSE(terminal.sounds().empty());
  EXPECT_EQ(terminal.sounds().back(), (SoundEvent{SoundEvent::DELAY, 100, 0}));
  // What the user saw during the pause, the last frame shown.
  EXPECT_EQ(shown_text(terminal, LABEL_COLUMN, KEY_ROW, 27), "Key: F2" + std::string(20, ' '));
}

TEST_F(KeyCaptureTest, StoresIntoAFieldOfARecord) {
  editors_state.global_options_buffer.init_key = 0x1700;
  press({"Alt-F8"});
  EXPECT_TRUE(run(
      [] { EXPECT_EQ(capture_key("Hit the initialization key", editors_state.global_options_buffer.init_key), 0); }));
  EXPECT_EQ(editors_state.global_options_buffer.init_key, 0x6F00);

  press({"Ctrl-C"});
  EXPECT_TRUE(run(
      [] { EXPECT_EQ(capture_key("Hit the initialization key", editors_state.global_options_buffer.init_key), 1); }));
  EXPECT_EQ(editors_state.global_options_buffer.init_key, 0x6F00);
}

// A paste sends many keys at once: one is taken, the others wait for the
// screen that reads keys next.
TEST_F(KeyCaptureTest, APastedBurstStoresItsFirstKeyAndLeavesTheRest) {
  type("abc");
  press({"F10"});
  KeyCode key = 0;
  EXPECT_EQ(capture(key), KEY_CAPTURED);
  EXPECT_EQ(key, 'a');
  EXPECT_TRUE(run([] {
    EXPECT_EQ(read_key(), 'b');
    EXPECT_EQ(read_key(), 'c');
    EXPECT_EQ(read_key(), KEY_F10);
  }));
}

}  // namespace
}  // namespace keytune::testing
