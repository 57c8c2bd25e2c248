// The editors over records that hold anything: random bytes as a file may
// hold them, edited with random keys. No crash, no read outside a table
// (the sanitizers watch), no line beyond its buffer, no fatal exit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_state.h"
#include "config/contest_program.h"
#include "config/cw_table.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "editors/contest_program/contest_program_editor.h"
#include "editors/contest_program/option_list.h"
#include "editors/editors_state.h"
#include "editors/global_options/global_options_editor.h"
#include "editors/global_options/option_list.h"
#include "support/editor_test.h"
#include "support/record_bytes.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

constexpr int SEEDS = 150;
constexpr int KEYS_PER_RUN = 60;

const std::vector<std::string_view> KEY_POOL = {
    "Enter", "Enter", "Enter", "Esc", "Esc", "Up",  "Down", "Down",      "Down",   "Left",   "Right",
    "Home",  "End",   "Space", "F2",  "F10", "Ins", "Del",  "Backspace", "Ctrl-C", "Ctrl-X", "Ctrl-Z",
    "Tab",   "a",     "1",     "9",   "-",   ".",   "y",    "n",         "Alt-F8", "PgDn",
};

template <typename Record>
Record random_record(std::mt19937& random) {
  Record record;
  for (std::byte& byte : image_bytes(record)) byte = static_cast<std::byte>(random() & 0xFF);
  return record;
}

class RandomRecordsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    put_default_files();
  }

  void press_random_keys(std::mt19937& random) {
    for (int i = 0; i < KEYS_PER_RUN; ++i) press({KEY_POOL[random() % KEY_POOL.size()]});
  }

  // Every line the list shows ends within its buffer and is no longer than
  // its list allows.
  static void expect_lines_within(int count, std::size_t longest) {
    for (int item = 0; item < count; ++item) {
      const char* line = tui_state.menu_items[static_cast<std::size_t>(item)];
      const void* end = std::memchr(line, '\0', MENU_ITEM_LENGTH);
      ASSERT_NE(end, nullptr) << "line " << item;
      EXPECT_LE(std::strlen(line), longest) << "line " << item << ": " << line;
    }
  }
};

TEST_F(RandomRecordsTest, GlobalOptionsOfAnyBytesShowAndEdit) {
  for (unsigned seed = 1; seed <= SEEDS; ++seed) {
    std::mt19937 random(seed);
    const auto record = random_record<GlobalOptions>(random);
    write_file("USERCFG.TGM", image_bytes(record));
    editors_state.global_options_buffer = record;
    tui_state.colour_flag = seed & 1;
    press_random_keys(random);
    const OptionsMode mode = seed % 3 == 0 ? OptionsMode::PROGRAM_SPECIFIC : OptionsMode::GLOBAL;
    try {
      run([&] { edit_global_options(mode, "RANDOM.TGM"); });
    } catch (const ProcessExited& exit) {
      FAIL() << "seed " << seed << " ended the program with " << exit.code;
    }
    format_global_options(-1, mode);
    expect_lines_within(20, 60);
    terminal.press({"Esc", "Esc", "Esc", "Esc", "Esc"});  // drains what the script left
    reset_program_state();
    attach_terminal(terminal);
    tui_state.colour_flag = 1;
  }
}

TEST_F(RandomRecordsTest, ContestProgramsOfAnyBytesShowAndEdit) {
  for (unsigned seed = 1; seed <= SEEDS; ++seed) {
    std::mt19937 random(seed);
    write_file("RANDOM.TGM", image_bytes(random_record<ContestProgramConfig>(random)));
    press_random_keys(random);
    FileNameSlot slot{"RANDOM.TGM"};
    try {
      run([&] { edit_contest_program(slot); });
    } catch (const ProcessExited& exit) {
      FAIL() << "seed " << seed << " ended the program with " << exit.code;
    }
    format_contest_options(-1);
    expect_lines_within(21, 78);
    reset_program_state();
    attach_terminal(terminal);
    tui_state.colour_flag = 1;
    put_default_files();
  }
}

// Opening refreshes DEFAULT CW settings from USERCFG.TGM, which is no change
// of the user's: a record left at once asks nothing and stays as it was.
TEST_F(RandomRecordsTest, AnUnchangedRandomRecordIsLeftAsItWas) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    auto record = random_record<ContestProgramConfig>(random);
    if (seed % 2 == 0) record.program_options.cw_settings.cw_settings_default = 0;
    write_file("RANDOM.TGM", image_bytes(record));
    FileNameSlot slot{"RANDOM.TGM"};
    press({"Esc"});
    EXPECT_TRUE(run([&] { edit_contest_program(slot); })) << "seed " << seed;
    EXPECT_EQ(read_file("RANDOM.TGM"), image_string(record)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace keytune::testing
