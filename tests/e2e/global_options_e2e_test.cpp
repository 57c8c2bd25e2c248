// The global options editor of the real program in an 80x25 xterm: one
// option of each kind changed, and what the save question does to the file.
#include <cstring>
#include <string>

#include "config/cw_table.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "e2e/keytune_screens.h"
#include "e2e/option_files.h"
#include "support/record_bytes.h"

namespace keytune::e2e {
namespace {

// Each test starts with the bar on the first row, the monitor type.
class GlobalOptionsE2eTest : public KeytuneMenuTest {
 protected:
  // Opens the editor from the top-level menu.
  void SetUp() override {
    // A fatal failure here keeps gtest from running the test body.
    KeytuneMenuTest::SetUp();
    terminal_.send(keys::ENTER);
    ASSERT_TRUE(wait_for_text(terminal_, "The global options (stored in USERCFG.TGM):"));
  }

  // Keys are sent without waiting; the moves are relative to where the bar is now.
  void down(int rows) {
    for (int i = 0; i < rows; ++i) terminal_.send(keys::DOWN);
  }

  std::string file() const { return read_folder_file(terminal_.directory(), "USERCFG.TGM"); }
};

TEST_F(GlobalOptionsE2eTest, OneOptionOfEachKindIsSavedOnYes) {
  // The bar stays on an edited row, so the following `down` counts add up to rows 1, 2, 4, 7, 11
  // and 19. Row 4 matches INIT_KEY_ROW in the function-key test.
  terminal_.send(keys::ENTER);  // monitor type: COLOR -> MONO
  ASSERT_TRUE(wait_for_text(terminal_, "Monitor type = MONO"));

  down(1);
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "Enter your callsign:"));
  terminal_.send("dl1abc\r");
  ASSERT_TRUE(wait_for_text(terminal_, "Your callsign = \"DL1ABC\""));

  down(1);  // keyer connection: LPT2, the pin kept, the other polarity
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "Select the port"));
  // DOWN then Enter picks the second port, Enter keeps the pin, and DOWN then Enter picks the
  // other polarity. These give port_number 1 and polarity 1 in the expected options.
  terminal_.send(std::string(keys::DOWN) + "\r\r" + std::string(keys::DOWN) + "\r");
  ASSERT_TRUE(wait_for_text(terminal_, "Keyer connection = LPT2, ACK-pin (no. 10) (1=ON)"));

  down(2);  // the initialization key
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "Hit the initialization key"));
  terminal_.send(keys::F5);
  ASSERT_TRUE(wait_for_text(terminal_, "The initialization key = F5"));

  down(3);  // the time, first refused
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "Enter the time (in dits):"));
  terminal_.send("40\r");
  ASSERT_TRUE(wait_for_text(terminal_, "The time must be between 0 and 32 dits!"));
  // Any key closes the error box, and the refused 40 leaves the old 16.
  terminal_.send("x");
  ASSERT_TRUE(wait_for_text(terminal_, "The time to wait after receiving 599 = 16 dits"));
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "Enter the time (in dits):"));
  terminal_.send("20\r");
  ASSERT_TRUE(wait_for_text(terminal_, "The time to wait after receiving 599 = 20 dits"));

  down(4);  // CQ TEST: off at once, then the window for start and end
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "\"CQ TEST\"-detection = OFF"));
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "The start of your CQ:"));
  // Each RIGHT moves to the next choice for the start and then for the end, giving the 1 and 1 in
  // the expected 1 * 4 + 1.
  terminal_.send(std::string(keys::RIGHT) + "\r" + std::string(keys::RIGHT) + "\r");
  ASSERT_TRUE(wait_for_text(terminal_, "\"CQ TEST\"-detection = ON, CQ TEST ... K"));

  down(8);  // the CW-character settings, accepted unchanged
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "CW-character settings"));
  // F10 accepts the settings unchanged, yet the expected options still clear `cw_settings_default`
  // and normalise the table.
  terminal_.send(keys::F10);
  ASSERT_TRUE(wait_for_text(terminal_, "<THE CW-CHARACTER SETTINGS>"));

  press_keys(terminal_, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal_, "Save changes in file USERCFG.TGM? [Y/n]"));
  terminal_.send("y");
  ASSERT_TRUE(wait_for_text(terminal_, "Select which options to configure:"));

  // The whole file is compared, so any other byte differing from the defaults fails the test.
  GlobalOptions expected = DEFAULT_GLOBAL_OPTIONS;
  expected.monitor_type = 0;
  set_field_text(expected.callsign, "DL1ABC");
  expected.keyer_connection.port_number = 1;
  expected.keyer_connection.polarity = 1;
  expected.init_key = function_key(5);
  expected.wait_after_599 = 20;
  expected.cq_test_parts = 1 * 4 + 1;
  expected.cw_settings.cw_settings_default = 0;
  normalise_cw_table(expected.cw_settings);
  EXPECT_EQ(file(), image_string(expected));
}

TEST_F(GlobalOptionsE2eTest, NoLeavesTheFileAsItWas) {
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "Monitor type = MONO"));
  press_keys(terminal_, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal_, "Save changes in file USERCFG.TGM? [Y/n]"));
  terminal_.send("n");
  ASSERT_TRUE(wait_for_text(terminal_, "Select which options to configure:"));
  // "n" closes the editor with the file byte for byte as the defaults.
  EXPECT_EQ(file(), default_global_options_image());
}

TEST_F(GlobalOptionsE2eTest, EscAtTheQuestionGoesBackToTheList) {
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "Monitor type = MONO"));
  // The second Esc answers the save question, which closes it without leaving the editor.
  press_keys(terminal_, {keys::ESC, keys::ESC});
  ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.row_text(12).find("Save changes") == std::string::npos; },
                                   PATIENCE, "the question to close"));
  // Row 7 holds the first option's line; it still shows MONO, so the edit survived the cancelled
  // question.
  EXPECT_NE(terminal_.row_text(7).find("Monitor type = MONO"), std::string::npos) << terminal_.report();
  EXPECT_EQ(file(), default_global_options_image());
}

// A save into a folder that may not be written keeps the old file and the
// edits on the screen, to be saved later or dropped.
TEST(GlobalOptionsFailedSaveE2eTest, KeepsTheOldFileAndTheEdits) {
  PtyOptions options = keytune_options();
  // The folder's permissions must bind the program, and only an ordinary user is held by them.
  options.as_ordinary_user = true;
  options.prepare_folder = [](const std::filesystem::path& folder) {
    // With 0555, files can be read but not created or replaced.
    std::filesystem::permissions(folder, std::filesystem::perms(0555));
  };
  PtyTerminal terminal(options);
  ASSERT_TRUE(wait_for_text(terminal, "Select which options to configure:"));
  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, "Monitor type = COLOR"));
  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, "Monitor type = MONO"));
  press_keys(terminal, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal, "Save changes in file USERCFG.TGM? [Y/n]"));
  terminal.send("y");
  ASSERT_TRUE(wait_for_text(terminal, "Error creating file USERCFG.TGM!"));
  // Any key closes the error box and returns to the list with the edits kept.
  terminal.send("x");
  ASSERT_TRUE(wait_for_text(terminal, "The global options (stored in USERCFG.TGM):"));
  EXPECT_NE(terminal.row_text(7).find("Monitor type = MONO"), std::string::npos) << terminal.report();
  // The failed save left the old file as the defaults.
  EXPECT_EQ(read_folder_file(terminal.directory(), "USERCFG.TGM"), default_global_options_image());

  press_keys(terminal, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal, "Save changes in file USERCFG.TGM? [Y/n]"));
  terminal.send("n");
  ASSERT_TRUE(wait_for_text(terminal, "Select which options to configure:"));
  // Write permission comes back before the final check. That check requires the folder to hold
  // exactly the default option files, with nothing left behind by the failed save.
  std::filesystem::permissions(terminal.directory(), std::filesystem::perms(0755));
  EXPECT_TRUE(holds_exactly(terminal.directory(), default_option_files()));
}

}  // namespace
}  // namespace keytune::e2e
