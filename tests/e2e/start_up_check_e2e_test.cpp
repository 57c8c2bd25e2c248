// The check of the option files before the top-level menu, as the user
// meets it on the real terminal: the messages of a first run, of a
// cut-short and of an unreadable USERCFG.TGM, the answers to the question,
// the files left in the folder, and the menu's load of USERCFG.TGM failing
// behind the program's back.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/keytune_screens.h"
#include "e2e/option_files.h"
#include "e2e/terminal_modes.h"

namespace keytune::e2e {
namespace {

constexpr std::size_t GLOBAL_OPTIONS_SIZE = 645;

const std::string CHECKING = "Checking for files USERCFG.TGM and *.TGM";
const std::string PRESS_ANY_KEY = "Press any key to continue";
const std::string READ_ERROR = "Error reading file USERCFG.TGM!";
const std::string QUESTION = "Do you want to recreate the file using the default values? [Y/n] ";

PtyOptions keytune_in(FolderFiles files) {
  PtyOptions options = keytune_options();
  options.files = std::move(files);
  return options;
}

// The program has ended with `exit_code` and given the terminal back as it
// found it, the shell's screen included.
void expect_ended(PtyTerminal& terminal, int exit_code) {
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running\n" << terminal.report();
  EXPECT_TRUE(exit->exited_with(exit_code)) << *exit;
  EXPECT_TRUE(shows_screen_from_before(terminal));
  EXPECT_TRUE(terminal.cursor_visible());
  EXPECT_TRUE(same_modes(terminal.modes_before(), terminal.modes()));
}

// An arrow ends the pause as one key: the menu that follows keeps its bar
// on the first item.
TEST(FirstRunTest, SaysWhatItCreatesRingsTwiceAndWaitsForAKey) {
  PtyTerminal terminal(keytune_in({}));
  ASSERT_TRUE(wait_for_screen(
      terminal,
      start_up_screen(COLOUR, {CHECKING, "", "File USERCFG.TGM was not found! Creating one with the default values.",
                               "", "No contest-program configuration files (*.TGM) found! Creating CT.TGM with the",
                               "default values for CT 8.19", "", PRESS_ANY_KEY}),
      Rendition::COLOURS, "the first-run messages"));
  EXPECT_EQ(bells(terminal.output()), 2);
  EXPECT_TRUE(holds_exactly(terminal.directory(), default_option_files()));

  terminal.send(keys::DOWN);
  EXPECT_TRUE(
      wait_for_screen(terminal, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the top-level menu after the key"));
  EXPECT_EQ(bells(terminal.output()), 2);
}

struct Answer {
  const char* name;
  std::string key;
  std::string echo;
  bool recreates;
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

// USERCFG.TGM one byte short of a record; CT.TGM is there.
class CutShortOptionsTest : public ::testing::TestWithParam<Answer> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wait_for_screen(terminal_, start_up_screen(COLOUR, {CHECKING, "", READ_ERROR, QUESTION}),
                                Rendition::COLOURS, "the question"));
    EXPECT_EQ(bells(terminal_.output()), 1);
  }

  const FolderFiles folder_{{"USERCFG.TGM", resized(default_global_options_image(), GLOBAL_OPTIONS_SIZE - 1)},
                            {"CT.TGM", default_contest_program_image()}};
  PtyTerminal terminal_{keytune_in(folder_)};
};

TEST_P(CutShortOptionsTest, TheAnswerDecidesBetweenTheDefaultsAndTheEnd) {
  const Answer& answer = GetParam();
  terminal_.send(answer.key);
  std::vector<std::string> lines{CHECKING, "", READ_ERROR, QUESTION + answer.echo};
  if (!answer.recreates) lines.insert(lines.end(), {"Program terminating.", ""});
  lines.push_back(PRESS_ANY_KEY);
  ASSERT_TRUE(
      wait_for_screen(terminal_, start_up_screen(COLOUR, lines), Rendition::COLOURS, "the answer and the pause"));

  terminal_.send("x");
  if (answer.recreates) {
    EXPECT_TRUE(wait_for_screen(terminal_, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the top-level menu"));
    EXPECT_TRUE(holds_exactly(terminal_.directory(), default_option_files()));
  } else {
    expect_ended(terminal_, 10);
    EXPECT_TRUE(holds_exactly(terminal_.directory(), folder_));
  }
  EXPECT_EQ(bells(terminal_.output()), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, CutShortOptionsTest,
                         ::testing::Values(Answer{"LowerCaseNEnds", "n", "n", false},
                                           Answer{"UpperCaseNEnds", "N", "N", false},
                                           Answer{"EscEnds", std::string(keys::ESC), "", false},
                                           Answer{"CtrlCEnds", std::string(keys::CTRL_C), "", false},
                                           Answer{"EnterRecreatesWithoutEcho", std::string(keys::ENTER), "", true},
                                           Answer{"AnyOtherKeyRecreates", "y", "y", true}),
                         [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

// Whether a user without special rights may start the program where it
// was built: every folder on the way must let others through.
bool others_may_run(const std::filesystem::path& program) {
  for (std::filesystem::path path = program; path != path.parent_path(); path = path.parent_path()) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
  }
  return true;
}

// The user's own USERCFG.TGM, which he may write but not read: it is
// reported and left as it is, without the question.
TEST(UnreadableOptionsTest, AreReportedAndLeftAsTheyAre) {
  PtyOptions options = keytune_in(default_option_files());
  if (geteuid() == 0 && !others_may_run(options.program)) {
    GTEST_SKIP() << "an ordinary user may not start " << options.program;
  }
  options.as_ordinary_user = true;
  options.prepare_folder = [](const std::filesystem::path& folder) {
    std::filesystem::permissions(folder / "USERCFG.TGM", std::filesystem::perms(0200));
  };
  PtyTerminal terminal(std::move(options));
  ASSERT_TRUE(wait_for_screen(
      terminal, start_up_screen(COLOUR, {CHECKING, "", READ_ERROR, "", "Program terminating.", "", PRESS_ANY_KEY}),
      Rendition::COLOURS, "the read error and the pause"));
  EXPECT_EQ(bells(terminal.output()), 1);

  terminal.send("y");
  expect_ended(terminal, 10);
  std::filesystem::permissions(terminal.directory() / "USERCFG.TGM", std::filesystem::perms(0600));
  EXPECT_TRUE(holds_exactly(terminal.directory(), default_option_files()));
}

// Folders in which the check finds nothing to do: the menu comes at once,
// Enter on its first item loads USERCFG.TGM, and nothing is written.
struct UsableFolder {
  const char* name;
  FolderFiles files;
};

void PrintTo(const UsableFolder& folder, std::ostream* out) { *out << folder.name; }

class UsableFolderTest : public ::testing::TestWithParam<UsableFolder> {};

TEST_P(UsableFolderTest, GoesStraightToTheMenuAndWritesNothing) {
  PtyTerminal terminal(keytune_in(GetParam().files));
  ASSERT_TRUE(
      wait_for_screen(terminal, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the top-level menu without a key"));
  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, "The global options (stored in USERCFG.TGM):"));
  press_keys(terminal, {keys::ESC, keys::F2});
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(MONOCHROME, 0), Rendition::MONOCHROME_DISPLAY,
                              "the menu again after the global options"));
  terminal.send(keys::ESC);
  expect_ended(terminal, 0);
  EXPECT_EQ(bells(terminal.output()), 0);
  EXPECT_TRUE(holds_exactly(terminal.directory(), GetParam().files));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UsableFolderTest,
    ::testing::Values(UsableFolder{"LowerCaseNames",
                                   {{"usercfg.tgm", default_global_options_image()},
                                    {"ct.tgm", default_contest_program_image()}}},
                      UsableFolder{"LongerOptionsAndAnyOtherTgm",
                                   {{"USERCFG.TGM", resized(default_global_options_image(), 700)}, {"CQWW.TGM", "x"}}}),
    [](const ::testing::TestParamInfo<UsableFolder>& info) { return std::string(info.param.name); });

// What happens to USERCFG.TGM after the start-up check, and the message
// the menu's load then shows.
struct LostOptions {
  const char* name;
  void (*damage)(const std::filesystem::path& file);
  std::string_view message;
};

void PrintTo(const LostOptions& lost, std::ostream* out) { *out << lost.name; }

class LostOptionsTest : public KeytuneMenuTest, public ::testing::WithParamInterface<LostOptions> {};

// The box's title and its message, each at its place in the frame.
bool shows_error_box(const PtyTerminal& terminal, std::string_view message) {
  const auto text_at = [&](int column, int row, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      text += terminal.cell(column + static_cast<int>(i), row).glyph;
    }
    return text;
  };
  return text_at(36, 10, 8) == " ERROR! " && text_at(16, 11, message.size() + 1) == " " + std::string(message);
}

TEST_P(LostOptionsTest, EnterOnTheFirstItemShowsTheErrorAndEndsAfterAKey) {
  GetParam().damage(terminal_.directory() / "USERCFG.TGM");
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(
      terminal_.wait_until([&] { return shows_error_box(terminal_, GetParam().message); }, PATIENCE, "the error box"));
  EXPECT_EQ(bells(terminal_.output()), 2);
  terminal_.send("x");
  expect_ended(terminal_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, LostOptionsTest,
    ::testing::Values(LostOptions{"Deleted", [](const std::filesystem::path& file) { std::filesystem::remove(file); },
                                  "Error opening file USERCFG.TGM!"},
                      LostOptions{"CutShort",
                                  [](const std::filesystem::path& file) {
                                    std::filesystem::resize_file(file, GLOBAL_OPTIONS_SIZE - 1);
                                  },
                                  "Error reading file USERCFG.TGM!"}),
    [](const ::testing::TestParamInfo<LostOptions>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keytune::e2e
