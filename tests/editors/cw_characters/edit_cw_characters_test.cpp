// Leaving the CW-character editor: what reaches the caller's record, byte
// for byte, and when the user is asked first.
#include "editors/cw_characters/edit_cw_characters.h"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <string>

#include "config/global_options.h"
#include "config/record_image.h"
#include "editors/cw_characters/cw_editor_fixture.h"
#include "support/record_bytes.h"
#include "support/shown_screen.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

constexpr std::size_t REGION_OFFSET = 0x043;
constexpr std::size_t REGION_SIZE = 578;
constexpr std::size_t ENTRY_OF_DOT = 0x045 + 2 * 124;   // cw_table entry of ".", 0xFFFC
constexpr std::size_t ENTRY_OF_DASH = 0x045 + 2 * 125;  // "-", 0xFFFD

bool question_was_asked(const ScriptedTerminal& terminal) {
  return std::any_of(terminal.shown_at_key_waits().begin(), terminal.shown_at_key_waits().end(),
                     [](const TextMemory& frame) { return frame_shows(frame, "Lose all changes? [y/N]"); });
}

// The editor on the CW settings of a whole global options record, so that
// the bytes around the region show that nothing else is written.
class EditCwCharactersTest : public EditorTest {
 protected:
  bool run_editor() {
    return run([this] { accepted = edit_cw_characters(record.cw_settings); });
  }

  // The record as it was, with the word at offset changed.
  std::string original_with(std::size_t offset, std::uint16_t word) const {
    std::string bytes = image_string(original);
    bytes[offset] = static_cast<char>(word & 0xFF);
    bytes[offset + 1] = static_cast<char>(word >> 8);
    return bytes;
  }

  const GlobalOptions original = DEFAULT_GLOBAL_OPTIONS;
  GlobalOptions record = DEFAULT_GLOBAL_OPTIONS;
  std::optional<bool> accepted;  // what the editor returned, none until it returns
};

TEST_F(EditCwCharactersTest, F10AtOnceWritesTheRegionBackUnchanged) {
  press({"F10"});
  EXPECT_TRUE(run_editor());
  EXPECT_EQ(accepted, true);
  EXPECT_EQ(image_string(record), image_string(original));
}

TEST_F(EditCwCharactersTest, F10WritesTheChangesIntoTheRegion) {
  press({"Enter", "x", "F10"});
  EXPECT_TRUE(run_editor());
  EXPECT_EQ(accepted, true);
  EXPECT_EQ(image_string(record), original_with(ENTRY_OF_DOT, 'x'));
  EXPECT_FALSE(question_was_asked(terminal));
}

TEST_F(EditCwCharactersTest, EscWithoutAChangeLeavesWithoutAQuestion) {
  press({"Down", "Enter", "Ctrl-C", "Esc"});
  EXPECT_TRUE(run_editor());
  EXPECT_EQ(accepted, false);
  EXPECT_FALSE(question_was_asked(terminal));
  EXPECT_EQ(image_string(record), image_string(original));
}

TEST_F(EditCwCharactersTest, EscAfterAChangeAsksAndYesDropsTheChanges) {
  press({"Enter", "x", "Right", "Enter", "Ctrl-Z", "a", "Ctrl-X", "Esc", "y"});
  EXPECT_TRUE(run_editor());
  EXPECT_EQ(accepted, false);
  EXPECT_TRUE(question_was_asked(terminal));
  EXPECT_EQ(image_string(record), image_string(original)) << "the key sequence entered too";
}

struct StayCase {
  const char* name;
  std::string_view answer;
};

void PrintTo(const StayCase& c, std::ostream* os) { *os << c.name; }

class StayInTheEditorTest : public EditCwCharactersTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(StayInTheEditorTest, AnythingButYesGoesBackToTheSameEntry) {
  press({"Down", "Down", "Enter", "x", "Esc", GetParam().answer});
  EXPECT_FALSE(run_editor());
  EXPECT_EQ(tui_state.windows.count, 1);
  EXPECT_EQ(entry_under_bar(), "..");
  EXPECT_EQ(image_string(record), image_string(original));

  // The changes are still there to be accepted.
  EXPECT_EQ(text_under_bar(), ".. = 'x'");
}

INSTANTIATE_TEST_SUITE_P(Answers, StayInTheEditorTest,
                         ::testing::Values(StayCase{"No", "n"}, StayCase{"Enter", "Enter"}, StayCase{"Esc", "Esc"}),
                         [](const ::testing::TestParamInfo<StayCase>& info) { return std::string(info.param.name); });

TEST_F(EditCwCharactersTest, TheScreenComesBackAsItWas) {
  for (int row = 0; row < 25; ++row) {
    const std::string number = std::to_string(row);
    screen_print(0, static_cast<std::int16_t>(row), std::string(80 - number.size(), '0') + number);
  }
  const TextMemory before = text_memory();
  press({"Enter", "x", "F10"});
  EXPECT_TRUE(run_editor());
  EXPECT_EQ(text_memory(), before);
  EXPECT_EQ(tui_state.windows.count, 0);
}

TEST_F(EditCwCharactersTest, EntriesSharingAnEditedSequenceShowItsNewKeys) {
  record.cw_settings.cw_table[cw_table_index(text_to_morse("."))] = KEY_SEQ_REF + 0;
  press({"Enter", "Ctrl-Z", "Ctrl-X"});
  EXPECT_FALSE(run_editor());
  EXPECT_EQ(screen_text(2, 1, 17), "   . = NONE      ");
  EXPECT_EQ(screen_text(39, 8, 38), "       -.-.--.- =                     ") << "the emptied sequence of CQ";
}

// The rest of a paste reaches the table as keys: the letters are ignored
// there, and the arrow and Enter work as ever.
TEST_F(EditCwCharactersTest, APastedBurstIntoAKeyCaptureStoresItsFirstKey) {
  press({"Enter"});
  type("xyz");
  press({"Down", "Enter", "w", "F10"});
  EXPECT_TRUE(run_editor());
  std::string expected = original_with(ENTRY_OF_DOT, 'x');
  expected[ENTRY_OF_DASH] = 'w';
  EXPECT_EQ(image_string(record), expected);
}

TEST(CwSettingsChangedTest, ComparesAllBytesOfTheRegion) {
  const CwSettings a = DEFAULT_GLOBAL_OPTIONS.cw_settings;
  CwSettings b = a;
  EXPECT_EQ(cw_settings_changed(a, b), 0);
  image_bytes(b)[REGION_SIZE - 1] ^= std::byte{1};
  EXPECT_EQ(cw_settings_changed(a, b), 1);
  b = a;
  image_bytes(b)[0] ^= std::byte{0x80};
  EXPECT_EQ(cw_settings_changed(a, b), 1);
  static_assert(REGION_OFFSET + REGION_SIZE == sizeof(GlobalOptions));
}

}  // namespace
}  // namespace keytune::testing
