// Whatever a file holds in its CW settings, the editor draws it, lets the
// user move and edit over it, and hands back what can be saved: random
// regions and random keys, under the sanitizers a read beyond a table fails.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "app/program_state.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "editors/cw_characters/cw_editor_fixture.h"
#include "editors/editors_state.h"
#include "editors/record_files.h"
#include "support/scratch_directory.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

constexpr int ROUNDS = 200;
constexpr int KEYS_PER_ROUND = 120;

// The keys of the table and its dialogs, the arrows more often than the
// rest; F10 and Esc, which end a round early, seldom.
constexpr std::array<std::string_view, 22> KEYS = {
    "Up",     "Down",   "Left",   "Right",     "Up",  "Down", "Left", "Right", "Enter", "Enter", "Ins",
    "Ctrl-Z", "Ctrl-X", "Ctrl-C", "Backspace", "Del", "y",    "n",    ".",     "-",     "a",     "F2",
};
constexpr std::array<std::string_view, 2> WAYS_OUT = {"F10", "Esc"};
constexpr unsigned ONE_WAY_OUT_IN = 50;

// Random bytes, with the values files are known to hold more often than
// chance would give them: references to no sequence, codes without a
// separator, duplicate codes, sequences without a terminating 0.
CwSettings random_region(std::mt19937& random) {
  CwSettings region;
  for (std::byte& byte : image_bytes(region)) byte = static_cast<std::byte>(random() & 0xFF);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (le_u16& value : region.cw_table) {
    if (pick(3) == 0) value = static_cast<std::uint16_t>(0xFF00 + pick(256));
  }
  const int count = pick(USER_CW_CHAR_COUNT + 1);
  for (int k = 0; k < USER_CW_CHAR_COUNT; ++k) {
    UserCwChar& user = region.user_cw_chars[k];
    if (k == count) user.code = 0;
    if (k < count && pick(4) == 0) user.code = 0xFFFF;
    if (k > 0 && k < count && pick(4) == 0) user.code = region.user_cw_chars[k - 1].code;
    if (pick(2) == 0) user.key = static_cast<std::uint16_t>(0xFF00 + pick(32));
  }
  for (auto& sequence : region.key_sequences) {
    if (pick(2) == 0) sequence[0] = 0;
  }
  return region;
}

class CwRandomRegionsTest : public CwEditorTest {};

TEST_F(CwRandomRegionsTest, DrawEditAndSaveWithoutACrashOrAHang) {
  std::mt19937 random(20261213);
  for (int round = 0; round < ROUNDS; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    reset_program_state();
    ScriptedTerminal display;
    attach_terminal(display);
    tui_state.colour_flag = 1;
    GlobalOptions record = DEFAULT_GLOBAL_OPTIONS;
    record.cw_settings = random_region(random);
    const CwSettings before = record.cw_settings;
    for (int i = 0; i < KEYS_PER_ROUND; ++i) {
      const bool out = random() % ONE_WAY_OUT_IN == 0;
      display.press(out ? WAYS_OUT[random() % WAYS_OUT.size()] : KEYS[random() % KEYS.size()]);
    }

    bool accepted = false;
    const bool returned = run([&] { accepted = edit_cw_characters(record.cw_settings); });
    if (returned) {
      EXPECT_EQ(tui_state.windows.count, 0);
      if (accepted) {
        EXPECT_TRUE(same_settings(record.cw_settings, editors_state.cw_editor.working_copy));
        EXPECT_TRUE(save_global_options(record));
        EXPECT_EQ(read_file("USERCFG.TGM").size(), sizeof(GlobalOptions));
      } else {
        EXPECT_TRUE(same_settings(record.cw_settings, before));
      }
    } else if (tui_state.windows.count == 1) {
      // Waiting in the table: one bar, the cursor on it.
      const std::vector<ShownBar> bars = bars_on_screen();
      ASSERT_EQ(bars.size(), 1u) << screen_dump();
      EXPECT_EQ(display.cursor_row, bars[0].row);
      EXPECT_GE(display.cursor_column, bars[0].first);
      EXPECT_LE(display.cursor_column, bars[0].last);
      EXPECT_GE(editors_state.cw_editor.user_list_rows, 1);
      EXPECT_LE(editors_state.cw_editor.user_list_rows, 16);
    }
    EXPECT_LE(tui_state.windows.count, 4);
  }
  attach_terminal(terminal);
}

}  // namespace
}  // namespace keytune::testing
