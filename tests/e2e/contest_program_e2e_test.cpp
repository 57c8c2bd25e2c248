// The contest-program files in the real program, in an 80x25 xterm: the
// list, the editor's save questions and file names, checked on the files.
#include <filesystem>
#include <fstream>
#include <string>

#include "config/contest_program.h"
#include "config/cw_table.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "e2e/keytune_screens.h"
#include "e2e/option_files.h"
#include "support/record_bytes.h"

namespace keytune::e2e {
namespace {

// The built-in record with the default CW settings of USERCFG.TGM copied
// in, as a save writes it.
ContestProgramConfig saved_default_program() {
  ContestProgramConfig record = DEFAULT_CONTEST_PROGRAM;
  record.program_options.cw_settings = DEFAULT_GLOBAL_OPTIONS.cw_settings;
  record.program_options.cw_settings.cw_settings_default = 1;
  normalise_cw_table(record.program_options.cw_settings);
  return record;
}

class ContestProgramE2eTest : public KeytuneMenuTest {
 protected:
  // Opens the selection list from the top-level menu.
  void SetUp() override {
    KeytuneMenuTest::SetUp();
    terminal_.send(std::string(keys::DOWN) + std::string(keys::ENTER));
    ASSERT_TRUE(wait_for_text(terminal_, "Select the contest-program for which to configure:"));
    ASSERT_TRUE(wait_for_text(terminal_, "<NEW CONTEST PROGRAM>"));
  }

  // From the list, a new program left at once with a yes to saving, up to
  // the question for its file name.
  void new_program_to_be_named() {
    terminal_.send(std::string(keys::DOWN) + std::string(keys::ENTER));
    ASSERT_TRUE(wait_for_text(terminal_, "(NEW TGM-FILE)"));
    press_keys(terminal_, {keys::ESC});
    ASSERT_TRUE(wait_for_text(terminal_, "Save changes in a new TGM-file? [Y/n]"));
    terminal_.send("y");
    ASSERT_TRUE(wait_for_text(terminal_, "Enter filename:"));
  }

  std::string file(const std::string& name) const { return read_folder_file(terminal_.directory(), name); }
};

// The files of a first run: CT.TGM changed and saved, then opened again and
// left at once, asks nothing, although USERCFG.TGM was never saved.
TEST_F(ContestProgramE2eTest, ASecondVisitAfterASaveAsksNothing) {
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "(stored in CT.TGM):"));
  for (int i = 0; i < 10; ++i) terminal_.send(keys::DOWN);
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "Test that a contest-program is loaded = NO"));
  press_keys(terminal_, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal_, "Save changes in file CT.TGM? [Y/n]"));
  terminal_.send("y");
  ASSERT_TRUE(wait_for_text(terminal_, "Select the contest-program for which to configure:"));
  ContestProgramConfig changed = saved_default_program();
  changed.test_program_loaded = 0;
  EXPECT_EQ(file("CT.TGM"), image_string(changed));

  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "(stored in CT.TGM):"));
  press_keys(terminal_, {keys::ESC});
  // A question would stand over the editor and keep the list from showing.
  ASSERT_TRUE(wait_for_text(terminal_, "Select the contest-program for which to configure:"));
  EXPECT_EQ(file("CT.TGM"), image_string(changed));
}

// Another program replaces CT.TGM while KEYTUNE has it open: the yes to
// saving asks again; N keeps the other program's bytes and the edits in the
// editor, and a second yes writes the editor's record.
TEST_F(ContestProgramE2eTest, AFileReplacedByAnotherProgramIsOverwrittenOnlyAfterASecondYes) {
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "(stored in CT.TGM):"));
  for (int i = 0; i < 10; ++i) terminal_.send(keys::DOWN);
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "Test that a contest-program is loaded = NO"));

  const std::string others(869, 'o');
  std::ofstream(terminal_.directory() / "other.tmp", std::ios::binary) << others;
  std::filesystem::rename(terminal_.directory() / "other.tmp", terminal_.directory() / "CT.TGM");

  press_keys(terminal_, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal_, "Save changes in file CT.TGM? [Y/n]"));
  terminal_.send("y");
  ASSERT_TRUE(wait_for_text(terminal_, "File CT.TGM was changed by another program! Overwrite? [y/N]"));
  terminal_.send("n");
  ASSERT_TRUE(wait_for_text(terminal_, "Test that a contest-program is loaded = NO"));
  EXPECT_EQ(file("CT.TGM"), others);

  press_keys(terminal_, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal_, "Save changes in file CT.TGM? [Y/n]"));
  terminal_.send("y");
  ASSERT_TRUE(wait_for_text(terminal_, "File CT.TGM was changed by another program! Overwrite? [y/N]"));
  terminal_.send("y");
  ASSERT_TRUE(wait_for_text(terminal_, "Select the contest-program for which to configure:"));
  ContestProgramConfig changed = saved_default_program();
  changed.test_program_loaded = 0;
  EXPECT_EQ(file("CT.TGM"), image_string(changed));
}

TEST_F(ContestProgramE2eTest, ANewProgramIsSavedUnderItsDosNameAndListedAtOnce) {
  new_program_to_be_named();
  terminal_.send("mycontest.xyz\r");
  ASSERT_TRUE(wait_for_text(terminal_, " (MYCONTES.TGM)"));
  ContestProgramConfig expected = saved_default_program();
  expected.program_name[0] = '\0';
  EXPECT_EQ(file("MYCONTES.TGM"), image_string(expected));
}

TEST_F(ContestProgramE2eTest, AnExistingFileIsOverwrittenOnlyAfterYes) {
  new_program_to_be_named();
  terminal_.send("ct\r");
  ASSERT_TRUE(wait_for_text(terminal_, "File CT.TGM already exists! Overwrite? [y/N]"));
  terminal_.send("n");
  ASSERT_TRUE(wait_for_text(terminal_, "Select the contest-program for which to configure:"));
  EXPECT_EQ(file("CT.TGM"), default_contest_program_image());

  new_program_to_be_named();
  terminal_.send("ct\r");
  ASSERT_TRUE(wait_for_text(terminal_, "File CT.TGM already exists! Overwrite? [y/N]"));
  press_keys(terminal_, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal_, "(NEW TGM-FILE)"));
  EXPECT_EQ(file("CT.TGM"), default_contest_program_image());

  press_keys(terminal_, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal_, "Save changes in a new TGM-file? [Y/n]"));
  terminal_.send("y");
  ASSERT_TRUE(wait_for_text(terminal_, "Enter filename:"));
  terminal_.send("ct\r");
  ASSERT_TRUE(wait_for_text(terminal_, "File CT.TGM already exists! Overwrite? [y/N]"));
  terminal_.send("y");
  ASSERT_TRUE(wait_for_text(terminal_, " (CT.TGM)"));
  ContestProgramConfig expected = saved_default_program();
  expected.program_name[0] = '\0';
  EXPECT_EQ(file("CT.TGM"), image_string(expected));
}

// Names that are no file of this folder the list would show are refused,
// and the record with its edits stays in the editor.
TEST_F(ContestProgramE2eTest, NamesOutsideTheFolderHiddenOrWithBlanksWriteNothing) {
  terminal_.send(std::string(keys::DOWN) + std::string(keys::ENTER));
  ASSERT_TRUE(wait_for_text(terminal_, "(NEW TGM-FILE)"));
  for (int i = 0; i < 10; ++i) terminal_.send(keys::DOWN);
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "Test that a contest-program is loaded = NO"));
  press_keys(terminal_, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal_, "Save changes in a new TGM-file? [Y/n]"));
  terminal_.send("y");
  for (const auto& [typed, message] : {std::pair<std::string, std::string>{"../X", "Error creating file .TGM!"},
                                       {".", "Error creating file .TGM!"},
                                       {"A B", "Error creating file A B.TGM!"}}) {
    ASSERT_TRUE(wait_for_text(terminal_, "Enter filename:"));
    terminal_.send(typed + "\r");
    ASSERT_TRUE(wait_for_text(terminal_, message));
    terminal_.send("x");
  }
  ASSERT_TRUE(wait_for_text(terminal_, "Enter filename:"));
  press_keys(terminal_, {keys::ESC});
  ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.row_text(13).find("Enter filename:") == std::string::npos; },
                                   PATIENCE, "the name to be given up"));
  EXPECT_TRUE(wait_for_text(terminal_, "Test that a contest-program is loaded = NO"));
  EXPECT_TRUE(holds_exactly(terminal_.directory(), default_option_files()));
  EXPECT_FALSE(std::filesystem::exists(terminal_.directory().parent_path() / "X.TGM"));
}

// A save that fails keeps the edits and leaves every file as it was.
TEST_F(ContestProgramE2eTest, AFailedSaveKeepsTheEditsAndTheFiles) {
  std::filesystem::create_directory(terminal_.directory() / "DIR.TGM");
  new_program_to_be_named();
  terminal_.send("dir\r");
  ASSERT_TRUE(wait_for_text(terminal_, "File DIR.TGM already exists! Overwrite? [y/N]"));
  terminal_.send("y");
  ASSERT_TRUE(wait_for_text(terminal_, "Error creating file DIR.TGM!"));
  terminal_.send("x");
  ASSERT_TRUE(wait_for_text(terminal_, "(NEW TGM-FILE)"));
  EXPECT_TRUE(std::filesystem::is_directory(terminal_.directory() / "DIR.TGM"));
  std::filesystem::remove(terminal_.directory() / "DIR.TGM");
  EXPECT_TRUE(holds_exactly(terminal_.directory(), default_option_files()));
}

}  // namespace
}  // namespace keytune::e2e
