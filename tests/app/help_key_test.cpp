// F1 on every list and on the CW-character table, in the whole program: the
// help of the line under the bar over the screen, and the screen as before,
// cell for cell, once a key has closed it; that key does nothing else.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/main_menu_help.h"
#include "app/program.h"
#include "editors/contest_program/option_help.h"
#include "editors/contest_program/selection_help.h"
#include "editors/cw_characters/table_help.h"
#include "editors/global_options/option_help.h"
#include "platform/text_memory.h"
#include "support/editor_test.h"
#include "support/shown_screen.h"
#include "tui/help_window.h"
#include "tui/tui_state.h"

namespace keytune::testing {
namespace {

// The keys before, then Down count times, then the keys after.
std::vector<std::string_view> keys(std::vector<std::string_view> before, int downs,
                                   std::vector<std::string_view> after = {}) {
  before.insert(before.end(), static_cast<std::size_t>(downs), "Down");
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

struct HelpKeyCase {
  const char* name;
  std::vector<std::string_view> to_the_line;  // from the top-level menu
  std::string help;                           // the text the window shows
  int windows_under;                          // windows open below the help
};

void PrintTo(const HelpKeyCase& c, std::ostream* os) { *os << c.name; }

class HelpKeyTest : public EditorTest, public ::testing::WithParamInterface<HelpKeyCase> {};

TEST_P(HelpKeyTest, ShowsTheLinesHelpAndPutsTheScreenBack) {
  const HelpKeyCase& c = GetParam();
  put_default_files();
  TextMemory before{};
  for (const std::string_view key : c.to_the_line) press({key});
  then([&] { before = text_memory(); }).press({"F1"}).then([&] {
    EXPECT_EQ(tui_state.windows.count, c.windows_under + 1);
    EXPECT_TRUE(frame_shows(text_memory(), " Help "));
    const WrappedHelp wrapped = wrap_help_text(c.help);
    EXPECT_TRUE(frame_shows(text_memory(), wrapped.lines.front())) << screen_dump();
  });
  // Enter, which would act on the line, only closes the help.
  press({"Enter"}).then([&] {
    EXPECT_EQ(tui_state.windows.count, c.windows_under);
    EXPECT_EQ(text_memory(), before) << screen_dump();
  });
  EXPECT_FALSE(run(run_program));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, HelpKeyTest,
    ::testing::Values(
        HelpKeyCase{"TopLevelMenu", {}, std::string(main_menu_help(0)), 0},
        HelpKeyCase{"TopLevelMenuSecondLine", {"Down"}, std::string(main_menu_help(1)), 0},
        HelpKeyCase{"GlobalOptions", keys({"Enter"}, 7), global_option_help(7, false), 0},
        HelpKeyCase{"SelectionFile", {"Down", "Enter"}, std::string(program_selection_help(false)), 0},
        HelpKeyCase{"SelectionNewProgram", {"Down", "Enter", "Down"}, std::string(program_selection_help(true)), 0},
        HelpKeyCase{"ContestOptions", keys({"Down", "Enter", "Enter"}, 12), contest_option_help(12), 0},
        HelpKeyCase{"ProgramSpecificOptions", keys(keys({"Down", "Enter", "Enter"}, 20, {"Enter"}), 18),
                    global_option_help(18, true), 0},
        HelpKeyCase{"CwCharacterTable", keys({"Enter"}, 19, {"Enter", "Right"}), std::string(cw_table_help()), 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keytune::testing
