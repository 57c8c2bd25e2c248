/*
 * Checks the screen that lists contest-program files for picking one to configure. Each test
 * starts in a folder holding the default files, scripts keys and runs select_contest_program, then
 * reads back the list area. Each entry is the program name from the file's record, cut at 31
 * characters, then the file's name in parentheses, with the new-program line last. Files that are
 * too short or cannot be opened are reported in a box and left out; folders, pipes and dangling
 * links are left out silently. The list position is kept in tui_state.menu at index 2 between
 * calls.
 */
#include "editors/contest_program/selection_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "config/contest_program.h"
#include "config/record_image.h"
#include "editors/editors_state.h"
#include "support/editor_test.h"
#include "support/golden_screen.h"
#include "support/ordinary_user.h"
#include "support/record_bytes.h"
#include "support/shown_screen.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune::testing {
namespace {

// Screen row of the first visible entry; entries start at column 20 and are 48 columns wide.
constexpr int LIST_ROW = 7;

// A contest-program file whose record starts with the name.
std::string program_file(std::string_view name) {
  ContestProgramConfig record = DEFAULT_CONTEST_PROGRAM;
  // Zeroing the whole name first means a short name is terminated, because string_view::copy
  // writes no terminator.
  std::fill(std::begin(record.program_name), std::end(record.program_name), '\0');
  name.copy(record.program_name, sizeof record.program_name);
  return image_string(record);
}

class SelectionListTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    put_default_files();
  }

  bool select() {
    // Tests expect false while a screen is still waiting for keys and true once Esc has left the
    // list.
    return run([] { select_contest_program(); });
  }

  std::string entry(int visible_row) const { return screen_text(20, LIST_ROW + visible_row, 48); }
  // Every frame shown at a key wait is searched, so a box that was closed later is still found.
  bool was_shown(std::string_view text) const {
    for (const TextMemory& frame : terminal.shown_at_key_waits()) {
      if (frame_shows(frame, text)) return true;
    }
    return false;
  }
};

std::string padded(std::string text) {
  // Entries fill 48 columns, so expected text is padded the same way.
  text.resize(48, ' ');
  return text;
}

TEST_F(SelectionListTest, TheDefaultFolderListsCtAndTheNewProgramLine) {
  EXPECT_FALSE(select());
  EXPECT_TRUE(matches_golden_screen("contest_program_selection_colour"));
}

TEST_F(SelectionListTest, WithoutContestProgramFilesOnlyTheNewProgramLine) {
  std::remove("CT.TGM");
  EXPECT_FALSE(select());
  EXPECT_EQ(entry(0), padded("<NEW CONTEST PROGRAM>"));
  EXPECT_EQ(entry(1), std::string(48, ' '));
}

TEST_F(SelectionListTest, NamesAreCutAt31CharactersAndMayBeEmpty) {
  // 869 bytes of 'L' give a name cut to 31 characters. A record of zeros gives an empty name,
  // leaving only " (EMPTY.TGM)". Entries follow file-name order.
  write_file("LONG.TGM", std::string(869, 'L'));
  write_file("EMPTY.TGM", std::string(869, '\0'));
  EXPECT_FALSE(select());
  EXPECT_EQ(entry(0), padded("CT 8.19 (CT.TGM)"));
  EXPECT_EQ(entry(1), padded(" (EMPTY.TGM)"));
  EXPECT_EQ(entry(2), padded(std::string(31, 'L') + " (LONG.TGM)"));
  EXPECT_EQ(entry(3), padded("<NEW CONTEST PROGRAM>"));
}

TEST_F(SelectionListTest, AShortFileIsReportedAndLeftOut) {
  // Ten bytes are too short to list and raise the error box, while 32 bytes are enough to list a
  // name.
  write_file("SHORT.TGM", std::string(10, 'S'));
  write_file("NAMEONLY.TGM", std::string(32, 'N'));
  // This Enter answers the error box.
  press({"Enter"});
  EXPECT_FALSE(select());
  EXPECT_TRUE(was_shown("Error reading file \"SHORT.TGM\"!"));
  EXPECT_EQ(entry(0), padded("CT 8.19 (CT.TGM)"));
  EXPECT_EQ(entry(1), padded(std::string(31, 'N') + " (NAMEONLY.TGM)"));
  EXPECT_EQ(entry(2), padded("<NEW CONTEST PROGRAM>"));
}

// Spaces typed ahead (a paste) redraw the list and its error box once, and
// the box waits for a key pressed after it appeared.
TEST_F(SelectionListTest, KeysTypedAheadDoNotAnswerAnErrorBox) {
  write_file("SHORT.TGM", "CT");
  terminal.press("x");  // answers the box on the way in
  terminal.press("Space").typed_ahead({"Space", "Space", "Space", "Enter"});
  then([&] { EXPECT_TRUE(frame_shows(text_memory(), "Error reading file \"SHORT.TGM\"!")); });
  // One Esc answers the box redrawn after the Spaces and the second leaves the list, which is why
  // select returns true.
  press({"Esc", "Esc"});
  EXPECT_TRUE(select());
  // All four queued keys are thrown away, over two discards, instead of answering the box.
  EXPECT_EQ(terminal.typed_ahead_dropped(), 4u);
  EXPECT_EQ(terminal.typed_ahead_discards(), 2u);
}

TEST_F(SelectionListTest, AFileThatCannotBeOpenedIsReportedAndLeftOut) {
  write_file("LOCKED.TGM", program_file("Locked"));
  // With no permission bits the file cannot be opened by an ordinary user; as root it would be,
  // hence as_ordinary_user.
  std::filesystem::permissions("LOCKED.TGM", std::filesystem::perms::none);
  // The folder itself must stay readable so that the other files are still listed.
  std::filesystem::permissions(".", std::filesystem::perms::all);
  const std::optional<std::string> entries = as_ordinary_user([this] {
    press({"Enter"});
    select();
    // The outcome is gathered into one string and checked outside.
    return std::string(was_shown("Can't open file \"LOCKED.TGM\"!") ? "box " : "no box ") + entry(0) + "|" + entry(1);
  });
  EXPECT_EQ(entries, "box " + padded("CT 8.19 (CT.TGM)") + "|" + padded("<NEW CONTEST PROGRAM>"));
}

TEST_F(SelectionListTest, OddEntriesNeitherBlockNorShow) {
  std::filesystem::create_directory("DIR.TGM");
  // A pipe opened for reading would wait for a writer; the test shows the list does not wait and
  // leaves it out.
  ASSERT_EQ(mkfifo("FIFO.TGM", 0644), 0);
  std::filesystem::create_symlink("CT.TGM", "LINK.TGM");
  std::filesystem::create_symlink("GONE.TGM", "DANGLING.TGM");
  // 5 MiB trailing the record does not keep the file out of the list.
  write_file("BIG.TGM", program_file("Big") + std::string(5 << 20, 'x'));
  EXPECT_FALSE(select());
  EXPECT_EQ(entry(0), padded("Big (BIG.TGM)"));
  EXPECT_EQ(entry(1), padded("CT 8.19 (CT.TGM)"));
  EXPECT_EQ(entry(2), padded("CT 8.19 (LINK.TGM)"));
  EXPECT_EQ(entry(3), padded("<NEW CONTEST PROGRAM>"));
}

TEST_F(SelectionListTest, ManyFilesScrollAndEveryOneIsListed) {
  for (int i = 0; i < 80; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%02d.TGM", i);
    write_file(name, program_file("Program " + std::to_string(i)));
  }
  // 80 files plus CT.TGM make 81 entries, so 81 Downs reach the new-program line at index 81,
  // scrolling on the way.
  for (int i = 0; i < 81; ++i) press({"Down"});
  press({"Enter"});
  EXPECT_FALSE(select());
  EXPECT_EQ(screen_text(16, 5, 51), "The contest-program specific options (NEW TGM-FILE)");
  EXPECT_EQ(tui_state.menu.menu_top[2] + tui_state.menu.menu_cursor[2], 81) << "the new-program line after 81 files";
}

// Files stored in any case, as a folder shared with an emulator holds them,
// are listed by their DOS names in order, and an entry opens the file its
// name opens: of two spellings, the first in byte order.
TEST_F(SelectionListTest, FilesStoredInAnyCaseAreListedAndOpenedByTheirDosNames) {
  write_file("alpha.tgm", program_file("Alpha"));
  write_file("Beta.Tgm", program_file("Beta"));
  write_file("dup.tgm", program_file("Lower dup"));
  // "Dup.tgm" sorts before "dup.tgm" in byte order because uppercase letters have lower codes, so
  // its record is the one listed and opened.
  write_file("Dup.tgm", program_file("Mixed dup"));
  // Three Downs reach the fourth entry, DUP.TGM.
  press({"Down", "Down", "Down"});
  then([this] {
    EXPECT_EQ(entry(0), padded("Alpha (ALPHA.TGM)"));
    EXPECT_EQ(entry(1), padded("Beta (BETA.TGM)"));
    EXPECT_EQ(entry(2), padded("CT 8.19 (CT.TGM)"));
    EXPECT_EQ(entry(3), padded("Mixed dup (DUP.TGM)"));
    EXPECT_EQ(entry(4), padded("<NEW CONTEST PROGRAM>"));
  });
  press({"Enter"});
  EXPECT_FALSE(select());
  EXPECT_EQ(screen_text(16, 5, 57), "The contest-program specific options (stored in DUP.TGM):");
  EXPECT_EQ(screen_text(20, LIST_ROW, 24), "Program name = Mixed dup");
}

TEST_F(SelectionListTest, EnterOpensTheChosenFile) {
  write_file("ZZ.TGM", program_file("Zeta"));
  // One Down moves from CT.TGM to ZZ.TGM, which sorts after it.
  press({"Down", "Enter"});
  EXPECT_FALSE(select());
  EXPECT_EQ(screen_text(16, 5, 56), "The contest-program specific options (stored in ZZ.TGM):");
  EXPECT_EQ(screen_text(20, LIST_ROW, 19), "Program name = Zeta");
}

TEST_F(SelectionListTest, ANewProgramSavedIsListedAtOnce) {
  // Down reaches the new-program line, Enter opens a new record, Esc offers to save, and y
  // followed by a name saves it.
  press({"Down", "Enter", "Esc", "y"});
  type("fresh").press({"Enter"});
  EXPECT_FALSE(select());
  EXPECT_EQ(entry(0), padded("CT 8.19 (CT.TGM)"));
  // The new record's name is empty, so only the file name shows.
  EXPECT_EQ(entry(1), padded(" (FRESH.TGM)"));
  EXPECT_EQ(entry(2), padded("<NEW CONTEST PROGRAM>"));
  // Bits 0x70 of an attribute are its background; 0x40 there marks the bar still on the second
  // row, now FRESH.TGM.
  EXPECT_EQ(attribute_at(20, LIST_ROW + 1) & 0x70, 0x40) << "the bar stays on its row";
}

TEST_F(SelectionListTest, F2AndSpaceRedrawAndOpenNothing) {
  press({"Space"});
  EXPECT_FALSE(select());
  EXPECT_EQ(screen_text(16, 5, 50), "Select the contest-program for which to configure:");
  press({"F2"});
  // After F2 colour_flag is 0, and the bar on the first entry has a background of 0x70.
  EXPECT_FALSE(select());
  EXPECT_EQ(tui_state.colour_flag, 0);
  EXPECT_EQ(screen_text(16, 5, 50), "Select the contest-program for which to configure:");
  EXPECT_EQ(attribute_at(20, LIST_ROW) & 0x70, 0x70);
  press({"Esc"});
  EXPECT_TRUE(select());
}

// The list was scrolled further than a shorter list needs: it shows its
// last page, and nothing of files that are gone.
TEST_F(SelectionListTest, AShorterListShowsNoEntryPastItsEnd) {
  for (int i = 0; i < 10; ++i)
    write_file("P" + std::to_string(i) + ".TGM", program_file("Program " + std::to_string(i)));
  // Top 6 with cursor 0 puts the position at 6, past what a 12-entry list needs to scroll.
  tui_state.menu.menu_top[2] = 6;
  tui_state.menu.menu_cursor[2] = 0;
  press({"Down"});
  EXPECT_FALSE(select());
  EXPECT_EQ(entry(0), padded("CT 8.19 (CT.TGM)"));
  EXPECT_EQ(entry(10), padded("Program 9 (P9.TGM)"));
  EXPECT_EQ(entry(11), padded("<NEW CONTEST PROGRAM>"));
  EXPECT_EQ(entry(12), std::string(48, ' '));
  // The list is drawn from its first entry, yet the position goes from 6 to 7, so Down starts from
  // the entry the bar was on.
  EXPECT_EQ(tui_state.menu.menu_top[2] + tui_state.menu.menu_cursor[2], 7) << "Down from the entry it stood on";
}

TEST_F(SelectionListTest, ABarBelowAShorterListMovesToItsLastEntry) {
  // Top 3 plus cursor 9 is position 12, beyond the two entries, CT.TGM and the new-program line;
  // Enter then opens the new-program line.
  tui_state.menu.menu_top[2] = 3;
  tui_state.menu.menu_cursor[2] = 9;
  press({"Enter"});
  EXPECT_FALSE(select());
  EXPECT_EQ(screen_text(16, 5, 51), "The contest-program specific options (NEW TGM-FILE)");
}

}  // namespace
}  // namespace keytune::testing
