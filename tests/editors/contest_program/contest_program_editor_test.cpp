/*
 * Drives the contest-program editor with scripted keys and checks the screens it draws, the
 * working copy it edits and the bytes it leaves in TGM files. The fixture writes default CT.TGM
 * and USERCFG.TGM. Each test queues keys and checks with press, type and then before calling edit,
 * which fills the file-name slot and runs edit_contest_program; edit is true when the editor went
 * back to the list and false when it was still open. Checks read working(), the current frame or
 * every frame seen at a key wait, and the files on disk. Files are compared against
 * refreshed_default_program() and as_saved(), not the raw defaults. Parameterised suites cover the
 * overwrite answers, refused file names, files changed by another program and the space-length
 * range.
 */
#include "editors/contest_program/contest_program_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/contest_program.h"
#include "config/cw_table.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "editors/editors_state.h"
#include "platform/dos_files.h"
#include "platform/platform_state.h"
#include "support/editor_test.h"
#include "support/golden_screen.h"
#include "support/record_bytes.h"
#include "support/shown_screen.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune::testing {
namespace {

// Screen row of list item 0, so line(item) reads row 7 + item. This only holds while the list is
// unscrolled: after down(19), item 19 is drawn at LIST_ROW + 14.
constexpr int LIST_ROW = 7;

// CT.TGM as the start-up check writes it, with its CW settings refreshed
// from the default USERCFG.TGM, as the editor sees it when it opens it.
ContestProgramConfig refreshed_default_program() {
  ContestProgramConfig record = DEFAULT_CONTEST_PROGRAM;
  record.program_options.cw_settings = DEFAULT_GLOBAL_OPTIONS.cw_settings;
  // The DEFAULT flag is what makes opening copy the global CW settings in, as
  // OpeningTakesTheGlobalCwSettingsWhenTheyAreDefault checks against this record.
  record.program_options.cw_settings.cw_settings_default = 1;
  return record;
}

// What a save writes for the record.
ContestProgramConfig as_saved(ContestProgramConfig record) {
  // Expected file bytes pass through the same normalisation a save applies. A raw record would
  // differ from what the editor writes even with no edit.
  normalise_cw_table(record.program_options.cw_settings);
  return record;
}

// Each test queues its whole key script first and runs the editor last. Checks placed with then
// run at the point the editor reaches in that script.
class ContestProgramEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Leaves exactly CT.TGM and USERCFG.TGM in the folder. The directory_entries checks count on
    // that.
    put_default_files();
  }

  // Runs the editor on the slot: true when it returned to the list.
  bool edit(std::string_view file_name) {
    // Clearing first and copying at most size - 1 bytes keeps a NUL at the end. edit("") thus
    // hands the editor an empty slot, which it treats as a new program; a save writes the chosen
    // name back into the slot.
    slot.fill('\0');
    file_name.copy(slot.data(), slot.size() - 1);
    return run([&] { edit_contest_program(slot); });
  }

  // Returns the fixture so a move can chain straight into press.
  EditorTest& down(int rows) {
    for (int i = 0; i < rows; ++i) press({"Down"});
    return *this;
  }

  const ContestProgramConfig& working() const { return editors_state.contest_program_editor.working_copy; }
  // Reads 60 columns from column 20, wide enough for the longest item texts these tests compare by
  // prefix.
  std::string line(int item) const { return screen_text(20, LIST_ROW + item, 60); }
  bool shows(std::string_view text) const { return frame_shows(terminal.shown(), text); }
  // Unlike shows, which sees only the last frame, this scans every frame captured at a key wait,
  // so boxes that were answered and closed still count.
  bool was_shown(std::string_view text) const {
    for (const TextMemory& frame : terminal.shown_at_key_waits()) {
      if (frame_shows(frame, text)) return true;
    }
    return false;
  }

  FileNameSlot slot{};
};

TEST_F(ContestProgramEditorTest, DefaultProgramInTheColourScheme) {
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_TRUE(matches_golden_screen("contest_program_colour"));
}

// Twenty Downs take the bar to item 20, the last, which scrolls the list.
TEST_F(ContestProgramEditorTest, DefaultProgramScrolledToItsLastItem) {
  down(20);
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_TRUE(matches_golden_screen("contest_program_scrolled_to_item_20"));
}

TEST_F(ContestProgramEditorTest, ProgramSpecificGlobalOptionsOfTheDefaultProgram) {
  // Item 20 opens the program-specific global options screen.
  down(20).press({"Enter"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_TRUE(matches_golden_screen("contest_program_specific_options"));
}

TEST_F(ContestProgramEditorTest, ANewProgramSaysSoInTheHeading) {
  EXPECT_FALSE(edit(""));
  // 52 columns take in the blank after the heading, so nothing else may follow it on that row.
  EXPECT_EQ(screen_text(16, 5, 52), "The contest-program specific options (NEW TGM-FILE) ");
  EXPECT_EQ(line(0).substr(0, 16), "Program name =  ");
}

TEST_F(ContestProgramEditorTest, OpeningTakesTheGlobalCwSettingsWhenTheyAreDefault) {
  EXPECT_FALSE(edit("CT.TGM"));
  // The copy as read keeps the file's own CW settings, while the working copy holds the refreshed
  // ones. Later comparisons use the copy as read, which is why a stale copy alone raises no
  // question.
  EXPECT_FALSE(images_differ(editors_state.contest_program_as_read, DEFAULT_CONTEST_PROGRAM))
      << "the copy as read is the file";
  EXPECT_FALSE(images_differ(working(), refreshed_default_program()));
}

// DEFAULT CW settings are only a copy of USERCFG.TGM's: a stale copy in
// the file is no change of the user's.
TEST_F(ContestProgramEditorTest, AStaleDefaultCopyAloneAsksNothing) {
  press({"Esc"});
  // Esc with no edit goes straight back to the list: true, with CT.TGM untouched.
  EXPECT_TRUE(edit("CT.TGM"));
  EXPECT_FALSE(was_shown("Save changes"));
  EXPECT_EQ(read_file("CT.TGM"), image_string(DEFAULT_CONTEST_PROGRAM));
}

// Saving for another reason writes the fresh copy, and the next visit,
// with the copy still differing from USERCFG.TGM's stored table, asks nothing.
TEST_F(ContestProgramEditorTest, AChangeSavesTheFreshCopyAndTheNextVisitAsksNothing) {
  // Item 10 toggles test_program_loaded on Enter, so this edit is one byte. The question shows
  // only at the key wait after Esc, hence the check in then.
  down(10).press({"Enter", "Esc"}).then([&] { EXPECT_TRUE(shows("Save changes in file CT.TGM? [Y/n]")); });
  press({"y"});
  EXPECT_TRUE(edit("CT.TGM"));
  ContestProgramConfig changed = refreshed_default_program();
  changed.test_program_loaded = 0;
  const std::string saved = image_string(as_saved(changed));
  EXPECT_EQ(read_file("CT.TGM"), saved);

  // Frames accumulate across both runs. Counting the first visit's lets the check below look only
  // at the second visit's frames.
  const std::size_t frames_of_the_first_visit = terminal.shown_at_key_waits().size();
  press({"Esc"});
  EXPECT_TRUE(edit("CT.TGM"));
  const auto& frames = terminal.shown_at_key_waits();
  EXPECT_TRUE(std::none_of(frames.begin() + static_cast<std::ptrdiff_t>(frames_of_the_first_visit), frames.end(),
                           [](const TextMemory& frame) { return frame_shows(frame, "Save changes"); }));
  EXPECT_EQ(read_file("CT.TGM"), saved);
}

// Taking the settings as the program's own, or back to DEFAULT, is a change.
TEST_F(ContestProgramEditorTest, LeavingTheDefaultCwSettingsIsAChange) {
  down(20).press({"Enter"});
  // The Escs that end this script reach the save question, and n leaves without writing.
  down(19).press({"Enter", "F10", "Esc", "Esc"}).then([&] {
    EXPECT_TRUE(shows("Save changes in file CT.TGM? [Y/n]"));
  });
  press({"n"});
  EXPECT_TRUE(edit("CT.TGM"));
}

// Once both files were saved, the CW settings copied in are the ones stored.
TEST_F(ContestProgramEditorTest, AnUnchangedRecordIsLeftWithoutAQuestion) {
  GlobalOptions global = DEFAULT_GLOBAL_OPTIONS;
  // Normalising both records as a save would makes the file's CW table equal the refreshed one, so
  // the copy as read and the working copy match.
  normalise_cw_table(global.cw_settings);
  write_file("USERCFG.TGM", image_bytes(global));
  write_file("CT.TGM", image_bytes(as_saved(refreshed_default_program())));
  press({"Esc"});
  EXPECT_TRUE(edit("CT.TGM"));
  EXPECT_FALSE(was_shown("Save changes"));
}

TEST_F(ContestProgramEditorTest, AnUnreadableFileGoesBackToTheListAtOnce) {
  // One byte short of the 869 bytes a record file has (see NEW.TGM below), enough for the read to
  // fail. Enter dismisses the error box.
  write_file("SHORT.TGM", std::string(868, 'x'));
  press({"Enter"});
  EXPECT_TRUE(edit("SHORT.TGM"));
  EXPECT_TRUE(was_shown("Error reading fle SHORT.TGM!"));
}

TEST_F(ContestProgramEditorTest, UnreadableGlobalOptionsLeaveTheStoredRegion) {
  std::remove("USERCFG.TGM");
  // Without USERCFG.TGM the working copy keeps the CW settings stored in CT.TGM, equal to the
  // defaults. Esc then finds nothing changed.
  press({"Enter"}).then([&] { EXPECT_FALSE(images_differ(working(), DEFAULT_CONTEST_PROGRAM)); }).press({"Esc"});
  EXPECT_TRUE(edit("CT.TGM"));
  EXPECT_TRUE(was_shown("Error opening file USERCFG.TGM!"));
  EXPECT_FALSE(was_shown("Save changes"));
}

TEST_F(ContestProgramEditorTest, ANewProgramLeftAtOnceIsSavedUnderATypedName) {
  // The capital Y marks Yes as the default, so Enter answers it.
  press({"Esc"}).then([&] { EXPECT_TRUE(shows("Save changes in a new TGM-file? [Y/n]")); });
  press({"Enter"}).then([&] { EXPECT_TRUE(shows("Enter filename:")); });
  // The typed name is upper-cased, cut to eight characters and given .TGM in place of its
  // extension: "mycontest.xyz" becomes "MYCONTES.TGM".
  type("mycontest.xyz").press({"Enter"});
  EXPECT_TRUE(edit(""));

  ContestProgramConfig expected = refreshed_default_program();
  // A new program's record starts with an empty name, unlike CT.TGM's.
  expected.program_name[0] = '\0';
  EXPECT_EQ(read_file("MYCONTES.TGM"), image_string(as_saved(expected)));
  EXPECT_EQ(std::string(slot.data()), "MYCONTES.TGM");
  EXPECT_FALSE(was_shown("already exists"));
}

TEST_F(ContestProgramEditorTest, AnEmptyFileNameIsAskedAgain) {
  // Enter on an empty name brings the prompt back rather than saving.
  press({"Esc", "y", "Enter"}).then([&] { EXPECT_TRUE(shows("Enter filename:")); });
  type("new").press({"Enter"});
  EXPECT_TRUE(edit(""));
  EXPECT_EQ(read_file("NEW.TGM").size(), 869u);
}

// answer is the key pressed at the overwrite question. returns is what edit should give, and
// overwritten whether mine.tgm holds the record afterwards.
struct OverwriteCase {
  const char* name;
  std::string_view answer;
  bool returns;
  bool overwritten;
};

class OverwriteTest : public ContestProgramEditorTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, AnExistingFileIsReplacedOnlyAfterYes) {
  // The existing name is lower case while the typed one becomes MINE.TGM. The question still
  // appears, so the match ignores case.
  write_file("mine.tgm", std::string(869, 'm'));
  press({"Esc", "y"});
  type("Mine").press({"Enter"}).then([&] { EXPECT_TRUE(shows("File MINE.TGM already exists! Overwrite? [y/N]")); });
  press({GetParam().answer});
  EXPECT_EQ(edit(""), GetParam().returns);
  EXPECT_EQ(read_file("mine.tgm") == std::string(869, 'm'), !GetParam().overwritten);
  // Only mine.tgm is listed, so even a Yes writes into the existing entry and creates no separate
  // MINE.TGM.
  EXPECT_EQ(directory_entries(), (std::set<std::string>{"CT.TGM", "USERCFG.TGM", "mine.tgm"}));
}

// [y/N] makes Enter mean No. No leaves for the list without writing, while Esc returns to the
// editor, so edit is false only then.
INSTANTIATE_TEST_SUITE_P(Answers, OverwriteTest,
                         ::testing::Values(OverwriteCase{"yes", "y", true, true}, OverwriteCase{"no", "N", true, false},
                                           OverwriteCase{"enter_means_no", "Enter", true, false},
                                           OverwriteCase{"esc_goes_back", "Esc", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// "File CT.TGM already exists! Overwrite? [y/N] " is 45 characters: its
// box is 49 columns wide inside, frame columns 15 to 65, and the answer
// lands in column 63, a blank before the frame.
TEST_F(ContestProgramEditorTest, TheOverwriteQuestionStaysInsideItsFrame) {
  press({"Esc", "y"});
  type("ct").press({"Enter"}).then([&] {
    EXPECT_EQ(character_at(15, 11), 0xBA);
    EXPECT_EQ(screen_text(16, 11, 49), " File CT.TGM already exists! Overwrite? [y/N]    ");
    EXPECT_EQ(character_at(65, 11), 0xBA);
    EXPECT_EQ(terminal.cursor_column, 63);
  });
  // n leaves CT.TGM as it was and the editor goes back to the list.
  press({"n"});
  EXPECT_TRUE(edit(""));
  EXPECT_EQ(read_file("CT.TGM"), image_string(DEFAULT_CONTEST_PROGRAM));
}

TEST_F(ContestProgramEditorTest, EscAtTheOverwriteQuestionKeepsTheRecordNew) {
  down(10).press({"Enter", "Esc", "y"});
  // Esc at the overwrite question returns to the editor still NEW, with the toggle kept. The next
  // Esc asks the new-file question again.
  type("ct").press({"Enter", "Esc"}).then([&] {
    EXPECT_EQ(screen_text(16, 5, 51), "The contest-program specific options (NEW TGM-FILE)");
    EXPECT_EQ(working().test_program_loaded, 0) << "the edit is kept";
  });
  press({"Esc"});
  EXPECT_FALSE(edit(""));
  EXPECT_TRUE(shows("Save changes in a new TGM-file? [Y/n]"));
  EXPECT_EQ(read_file("CT.TGM"), image_string(DEFAULT_CONTEST_PROGRAM));
}

// A typed name must name a file of the folder that the list shows.
struct BadNameCase {
  const char* name;
  const char* typed;
  const char* message;
};

class BadNameTest : public ContestProgramEditorTest, public ::testing::WithParamInterface<BadNameCase> {};

// Enter dismisses the error and the name is asked again. Esc at that prompt goes back to the
// editor, with the edit kept and no file created.
TEST_P(BadNameTest, IsRefusedAndAskedAgain) {
  down(10).press({"Enter", "Esc", "y"});
  type(GetParam().typed).press({"Enter"}).then([&] {
    EXPECT_TRUE(shows(GetParam().message)) << screen_dump(terminal.shown());
  });
  press({"Enter"}).then([&] { EXPECT_TRUE(shows("Enter filename:")); });
  press({"Esc"});
  EXPECT_FALSE(edit(""));
  EXPECT_EQ(working().test_program_loaded, 0) << "the edit is kept";
  EXPECT_EQ(directory_entries(), (std::set<std::string>{"CT.TGM", "USERCFG.TGM"}));
}

// Names are turned into NAME.TGM before the global-file check, so "UserCfg.xyz" is refused as
// USERCFG.TGM like "usercfg".
INSTANTIATE_TEST_SUITE_P(Names, BadNameTest,
                         ::testing::Values(BadNameCase{"parent_folder", "../X", "Error creating file .TGM!"},
                                           BadNameCase{"point", ".", "Error creating file .TGM!"},
                                           BadNameCase{"hidden", ".X", "Error creating file .TGM!"},
                                           BadNameCase{"blank", "A B", "Error creating file A B.TGM!"},
                                           BadNameCase{"leading_blank", " A", "Error creating file  A.TGM!"},
                                           BadNameCase{"slash", "A/B", "Error creating file A/B.TGM!"},
                                           BadNameCase{"star", "*", "Error creating file *.TGM!"},
                                           BadNameCase{"question", "A?", "Error creating file A?.TGM!"},
                                           BadNameCase{"bar", "A|B", "Error creating file A|B.TGM!"},
                                           BadNameCase{"global_options", "usercfg",
                                                       "USERCFG.TGM is the global options file!"},
                                           BadNameCase{"global_options_with_extension", "UserCfg.xyz",
                                                       "USERCFG.TGM is the global options file!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program changes CT.TGM while it is open: the save asks before
// its bytes are lost; N and Esc go back to the editor with the edits.
struct ChangedBehindCase {
  const char* name;
  void (*change)();  // what the other program does to CT.TGM
  std::string_view answer;
  bool written;
};

// Lets gtest print a case by its name.
void PrintTo(const ChangedBehindCase& c, std::ostream* os) { *os << c.name; }

// A full 869-byte record of other bytes.
const std::string OTHER_PROGRAMS_BYTES(869, 'o');

// Replacing through rename puts a new file under the name. write_in_place rewrites the same file,
// and remove_it deletes it: three ways for the file to change behind the editor.
void replace_through_a_new_file() {
  write_file("other.tmp", OTHER_PROGRAMS_BYTES);
  std::filesystem::rename("other.tmp", "CT.TGM");
}
void write_in_place() { write_file("CT.TGM", OTHER_PROGRAMS_BYTES); }
void remove_it() { std::filesystem::remove("CT.TGM"); }

class ChangedBehindTest : public ContestProgramEditorTest, public ::testing::WithParamInterface<ChangedBehindCase> {};

TEST_P(ChangedBehindTest, TheSaveAsksBeforeWritingOverIt) {
  const ChangedBehindCase& c = GetParam();
  // The change happens after the edit, while CT.TGM is open in the editor.
  down(10).press({"Enter"}).then([&] { c.change(); });
  press({"Esc", "y"}).then([&] { EXPECT_TRUE(shows("File CT.TGM was changed by another program! Overwrite? [y/N]")); });
  press({c.answer});
  ContestProgramConfig expected = refreshed_default_program();
  expected.test_program_loaded = 0;
  // A Yes writes the edited record, recreating CT.TGM if it was removed.
  if (c.written) {
    EXPECT_TRUE(edit("CT.TGM"));
    EXPECT_EQ(read_file("CT.TGM"), image_string(as_saved(expected)));
    return;
  }
  EXPECT_FALSE(edit("CT.TGM")) << "back in the editor";
  EXPECT_TRUE(shows("The contest-program specific options (stored in CT.TGM):"));
  EXPECT_EQ(working().test_program_loaded, 0) << "the edit is kept";
  const std::set<std::string> files = directory_entries();
  // Without Yes the other program's result stands: its bytes, or no CT.TGM at all.
  if (files.contains("CT.TGM")) {
    EXPECT_EQ(read_file("CT.TGM"), OTHER_PROGRAMS_BYTES);
  } else {
    EXPECT_EQ(files, (std::set<std::string>{"USERCFG.TGM"})) << "a removed file stays removed";
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedBehindTest,
                         ::testing::Values(ChangedBehindCase{"ReplacedYes", replace_through_a_new_file, "y", true},
                                           ChangedBehindCase{"ReplacedNo", replace_through_a_new_file, "n", false},
                                           ChangedBehindCase{"ReplacedEsc", replace_through_a_new_file, "Esc", false},
                                           ChangedBehindCase{"ReplacedEnterMeansNo", replace_through_a_new_file,
                                                             "Enter", false},
                                           ChangedBehindCase{"WrittenInPlaceYes", write_in_place, "Y", true},
                                           ChangedBehindCase{"WrittenInPlaceNo", write_in_place, "N", false},
                                           ChangedBehindCase{"RemovedYesRecreates", remove_it, "y", true},
                                           ChangedBehindCase{"RemovedNo", remove_it, "n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// After N the user may leave the editor without saving, and the other
// program's bytes stay.
TEST_F(ContestProgramEditorTest, AfterNoTheUserMayLeaveWithoutSaving) {
  // then takes the change function itself. It runs at the key wait after the toggle.
  down(10).press({"Enter"}).then(replace_through_a_new_file);
  // Esc asks to save and y saves. n refuses the overwrite and returns to the editor. Esc asks
  // again and n drops the edits, going back to the list.
  press({"Esc", "y", "n", "Esc", "n"});
  EXPECT_TRUE(edit("CT.TGM"));
  EXPECT_EQ(read_file("CT.TGM"), OTHER_PROGRAMS_BYTES);
}

TEST_F(ContestProgramEditorTest, AFileNobodyTouchedIsSavedWithoutTheQuestion) {
  down(10).press({"Enter", "Esc", "y"});
  EXPECT_TRUE(edit("CT.TGM"));
  EXPECT_FALSE(was_shown("changed by another program"));
}

TEST_F(ContestProgramEditorTest, AFailedSaveKeepsTheEditsToSaveAgain) {
  down(10).press({"Enter", "Esc", "y"});
  // The fault is set before the run, so the first save hits it. It is cleared inside then, so the
  // second save succeeds.
  platform_state.file_faults.fail_create = true;
  then([&] { EXPECT_TRUE(shows("Error creating file CT.TGM!")); }).press({"Enter"}).then([&] {
    EXPECT_EQ(working().test_program_loaded, 0);
    EXPECT_EQ(line(10).substr(0, 42), "Test that a contest-program is loaded = NO");
    EXPECT_EQ(read_file("CT.TGM"), image_string(DEFAULT_CONTEST_PROGRAM));
    platform_state.file_faults.fail_create = false;
  });
  press({"Esc", "y"});
  EXPECT_TRUE(edit("CT.TGM"));
  ContestProgramConfig expected = refreshed_default_program();
  expected.test_program_loaded = 0;
  EXPECT_EQ(read_file("CT.TGM"), image_string(as_saved(expected)));
}

TEST_F(ContestProgramEditorTest, AFailedSaveOfANewProgramKeepsItNew) {
  // Writing fails after 100 bytes. The check below requires no NEWONE.TGM to be left in the
  // folder, and the record to stay NEW.
  platform_state.file_faults.fail_write_after_bytes = 100;
  press({"Esc", "y"});
  type("NEWONE").press({"Enter"}).then([&] { EXPECT_TRUE(shows("Error writing file NEWONE.TGM!")); });
  press({"Enter"});
  EXPECT_FALSE(edit(""));
  EXPECT_EQ(screen_text(16, 5, 51), "The contest-program specific options (NEW TGM-FILE)");
  EXPECT_EQ(directory_entries(), (std::set<std::string>{"CT.TGM", "USERCFG.TGM"}));
}

TEST_F(ContestProgramEditorTest, NoAtTheQuestionDropsTheChanges) {
  down(10).press({"Enter", "Esc", "n"});
  EXPECT_TRUE(edit("CT.TGM"));
  EXPECT_EQ(read_file("CT.TGM"), image_string(DEFAULT_CONTEST_PROGRAM));
}

TEST_F(ContestProgramEditorTest, EscAtTheQuestionThenF2RedrawsAndAsksOnlyOnTheNextEsc) {
  // The second Esc cancels the question. After F2, colour_flag is 0 and the bar is still on item
  // 10, drawn with 0x70 attribute bits.
  down(10).press({"Enter", "Esc", "Esc", "F2"}).then([&] {
    EXPECT_EQ(tui_state.colour_flag, 0);
    EXPECT_FALSE(shows("Save changes"));
    EXPECT_EQ(attribute_at(20, LIST_ROW + 10) & 0x70, 0x70) << "the bar where it was, in reverse video";
  });
  press({"Esc"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_TRUE(shows("Save changes in file CT.TGM? [Y/n]"));
}

TEST_F(ContestProgramEditorTest, TheProgramNameIsStoredAsTyped) {
  press({"Enter"});
  // The program name keeps its case, unlike the callsign below, which is stored upper-cased.
  type("n1mm Logger+").press({"Enter"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(field_text(working().program_name), "n1mm Logger+");
  EXPECT_EQ(line(0).substr(0, 28), "Program name = n1mm Logger+ ");
}

TEST_F(ContestProgramEditorTest, SpeedDisplayNotShownAsksNothingMoreAndKeepsTheRest) {
  down(1).press({"Enter"});
  // An X of 255 means no speed display, so the Y, colour and unit steps are skipped. The five
  // bytes from offset 34 keep the file's values.
  type("255").press({"Enter"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_FALSE(was_shown("Enter the Y-coordinate:"));
  EXPECT_EQ(working().speed_display_x, 255);
  EXPECT_EQ(bytes_at(working(), 34, 5), bytes_at(DEFAULT_CONTEST_PROGRAM, 34, 5));
  EXPECT_EQ(line(1).substr(0, 33), "CW-speed display = DO NOT DISPLAY");
}

TEST_F(ContestProgramEditorTest, SpeedDisplayIsStoredTogether) {
  down(1).press({"Enter"});
  type("12").press({"Enter"});
  type("3").press({"Enter"}).then([&] {
    EXPECT_TRUE(shows(" Foreground color "));
    EXPECT_TRUE(shows("LIGHT MAGENTA"));
  });
  // Foreground starts at the stored colour. Four Ups and a Down end on BLUE (1), the low digit of
  // 0x71.
  press({"Up", "Up", "Up", "Up", "Down", "Enter"}).then([&] {  // from BLUE (1) to BLUE again via BLACK
    EXPECT_TRUE(shows(" Background color "));
    EXPECT_FALSE(shows("DARK GRAY"));
    EXPECT_EQ(working().speed_display_x, 70) << "nothing is stored before the last choice";
  });
  // Enter takes the offered background, and Down then Enter picks the unit shown as CPM
  // (speed_unit 1). The colour byte 0x71 is printed in decimal as 113.
  press({"Enter", "Down", "Enter"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(working().speed_display_x, 12);
  EXPECT_EQ(working().speed_display_y, 3);
  EXPECT_EQ(working().speed_display_colour, 0x71);
  EXPECT_EQ(working().speed_unit, 1);
  EXPECT_EQ(line(1).substr(0, 35), "CW-speed display = 12,3 ; 113 ; CPM");
}

TEST_F(ContestProgramEditorTest, EscInAnySpeedDisplayStepStoresNothing) {
  for (int step = 0; step < 5; ++step) {
    // Step k accepts k of the five steps (X, Y, foreground, background, unit) and presses Esc at
    // the next. The bar stays on item 1, so it moves only once.
    down(step == 0 ? 1 : 0).press({"Enter"});
    const std::vector<std::string_view> answers = {"Enter", "Enter", "Enter", "Enter"};
    for (int i = 0; i < step; ++i) press({answers[static_cast<std::size_t>(i)]});
    press({"Esc"});
  }
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_FALSE(images_differ(working(), refreshed_default_program()));
}

// A value from the file wider than the field is kept when Enter takes it.
TEST_F(ContestProgramEditorTest, AWideValueAcceptedUntouchedStaysAsItWas) {
  ContestProgramConfig record = DEFAULT_CONTEST_PROGRAM;
  record.call_field_x = 1000;
  write_file("CT.TGM", image_bytes(record));
  // The first Enter opens item 2, the second takes the shown value without typing.
  down(2).press({"Enter", "Enter"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(working().call_field_x, 1000);
}

TEST_F(ContestProgramEditorTest, CallFieldOf255IsNotRead) {
  down(2).press({"Enter"});
  // 255 makes the line read DO NOT READ CALL-FIELD. The later -7 ends as call_field_x, so negative
  // values are taken.
  type("255").press({"Enter", "Enter"});
  type("-7").press({"Enter"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(working().call_field_x, -7);
  EXPECT_TRUE(was_shown("X-coordinate of the call-field = DO NOT READ CALL-FIELD"));
}

TEST_F(ContestProgramEditorTest, SpeedKeysChangeOnlyTogether) {
  down(3).press({"Enter"}).then([&] {
    EXPECT_TRUE(shows("Hit the <speed down> key"));
    EXPECT_TRUE(shows("Key: Alt-F9"));
  });
  // F5 is captured as the speed-down key, but Ctrl-C before the speed-up key leaves both as they
  // were. The pair is stored only once both keys are given.
  press({"F5", "Ctrl-C"}).then([&] {
    EXPECT_EQ(working().speed_down_key, function_key(9, WITH_ALT));
    EXPECT_EQ(working().speed_up_key, function_key(10, WITH_ALT));
  });
  press({"Enter", "a", "b"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(line(3).substr(0, 40), "Keys used to change CW-speed = 'a', 'b' ");
}

TEST_F(ContestProgramEditorTest, TheProgramTestTogglesAtOnce) {
  // The first Enter turns the test from YES to NO and the second back to YES, with no prompt
  // either time.
  down(10).press({"Enter"}).then(
      [&] { EXPECT_EQ(line(10).substr(0, 43), "Test that a contest-program is loaded = NO "); });
  press({"Enter"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(line(10).substr(0, 44), "Test that a contest-program is loaded = YES ");
}

struct SpaceLengthCase {
  const char* length;
  bool accepted;
};

class SpaceLengthTest : public ContestProgramEditorTest, public ::testing::WithParamInterface<SpaceLengthCase> {};

TEST_P(SpaceLengthTest, IsBetween4And15) {
  down(11).press({"Enter"});
  // Enter takes the length and Tab is captured as the space key, stored as 9. An out-of-range
  // length stops before the key step, leaving copy_spaces 0 and the length at 7.
  type(GetParam().length).press({"Enter", "Tab"});
  EXPECT_FALSE(edit("CT.TGM"));
  if (GetParam().accepted) {
    EXPECT_EQ(working().copy_spaces, 1);
    EXPECT_EQ(working().space_key, 9);
    const std::string expected =
        "Copy spaces = YES, " + std::string(GetParam().length) + " items long, entered as Tab ";
    EXPECT_EQ(line(11).substr(0, expected.size()), expected);
  } else {
    EXPECT_TRUE(was_shown("Space's length must be between 4 and 15 dits!"));
    EXPECT_EQ(working().copy_spaces, 0);
    EXPECT_EQ(working().space_length, 7);
  }
}

// Both ends of 4..15 and the values just outside them.
INSTANTIATE_TEST_SUITE_P(Lengths, SpaceLengthTest,
                         ::testing::Values(SpaceLengthCase{"3", false}, SpaceLengthCase{"4", true},
                                           SpaceLengthCase{"15", true}, SpaceLengthCase{"16", false}),
                         [](const auto& info) { return "length_" + std::string(info.param.length); });

TEST_F(ContestProgramEditorTest, CtrlCInTheSpaceKeyCaptureChangesNothing) {
  // Enter opens item 11 and the next Enter takes the offered length. Ctrl-C at the key capture
  // then drops both.
  down(11).press({"Enter", "Enter", "Ctrl-C"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_TRUE(was_shown("Hit the key to use as a 'space'"));
  EXPECT_FALSE(images_differ(working(), refreshed_default_program()));
}

TEST_F(ContestProgramEditorTest, CopySpacesGoesOffAtOnceKeepingLengthAndKey) {
  ContestProgramConfig record = DEFAULT_CONTEST_PROGRAM;
  record.copy_spaces = 1;
  record.space_length = 9;
  record.space_key = 'x';
  write_file("CT.TGM", image_bytes(record));
  down(11).press({"Enter"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(working().copy_spaces, 0);
  // Turning copy spaces off stores only the flag. The three bytes from offset 51 still hold length
  // 9 and key 'x'.
  EXPECT_EQ(bytes_at(working(), 51, 3), std::string("\x09x\0", 3));
  EXPECT_EQ(line(11).substr(0, 17), "Copy spaces = NO ");
}

TEST_F(ContestProgramEditorTest, ATrappedKeyOfNoneAsksForNoSequence) {
  // Ctrl-X at the capture sets the trapped key to NONE, and no sequence is asked for.
  down(12).press({"Enter", "Ctrl-X"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_FALSE(was_shown("Enter the keys forming the sequence"));
  EXPECT_EQ(working().trapped_keys[0].key, 0);
  EXPECT_EQ(bytes_at(working(), 66, 8), std::string("\0\0\x00\x3C\0\0\0\0", 8));
  EXPECT_EQ(line(12).substr(0, 22), "Trapped key #1 = NONE ");
}

TEST_F(ContestProgramEditorTest, ATrappedKeyTakesItsSequenceOfFour) {
  // Item 14 is trapped key #3. The four sequence keys take two bytes each, character first.
  down(14).press({"Enter", "F9", "a", "b", "c", "d"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(working().trapped_keys[2].key, function_key(9));
  EXPECT_EQ(bytes_at(working(), 86, 8), std::string("a\0b\0c\0d\0", 8));
  EXPECT_EQ(line(14).substr(0, 40), "Trapped key #3 = F9: 'a', 'b', 'c', 'd' ");
}

TEST_F(ContestProgramEditorTest, CancellingATrappedSequenceKeepsKeyAndSequence) {
  // Ctrl-C in the middle of the sequence leaves both the key and its whole sequence, the ten bytes
  // from offset 64, as they were.
  down(12).press({"Enter", "F9", "a", "Ctrl-C"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(bytes_at(working(), 64, 10), bytes_at(DEFAULT_CONTEST_PROGRAM, 64, 10));
}

TEST_F(ContestProgramEditorTest, AnInitSequenceTakesTheExchangeWithCtrlZ) {
  // Ctrl-Z puts in the exchange marker shown as <AFTER599>, and Ctrl-X ends the sequence after
  // Enter. The list has scrolled, so item 19 is read at LIST_ROW + 14.
  down(19).press({"Enter", "Ctrl-Z", "Enter", "Ctrl-X"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(bytes_at(working(), 194, 6), std::string("\xFE\xFF\x0D\0\0\0", 6));
  EXPECT_EQ(screen_text(20, LIST_ROW + 14, 36), "Init sequence #4 = <AFTER599>, Enter");
}

TEST_F(ContestProgramEditorTest, ProgramSpecificOptionsComeBackIntoTheRecord) {
  // Space on the first item leaves monitor_type at -1. The typed callsign is stored upper-cased,
  // and Esc returns to the contest-program screen with the options copied back.
  down(20).press({"Enter", "Space", "Down", "Enter"});
  type("k1abc").press({"Enter", "Esc"});
  EXPECT_FALSE(edit("CT.TGM"));
  EXPECT_EQ(working().program_options.monitor_type, -1);
  EXPECT_EQ(field_text(working().program_options.callsign), "K1ABC");
  EXPECT_EQ(screen_text(16, 5, 56), "The contest-program specific options (stored in CT.TGM):");
}

TEST_F(ContestProgramEditorTest, ANewProgramsSpecificOptionsShowAnEmptyFileName) {
  down(20).press({"Enter"});
  // A new program has no file name yet, so the heading reads "stored in )".
  EXPECT_FALSE(edit(""));
  EXPECT_EQ(screen_text(16, 5, 47), "Program specific 'global options' (stored in ):");
}

}  // namespace
}  // namespace keytune::testing
