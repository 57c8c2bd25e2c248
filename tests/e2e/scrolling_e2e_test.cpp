// A list longer than its view on the real terminal: every step of scrolling
// through it shows the right screen, with the terminal's scroll region where
// it has one, also while the window is resized meanwhile.
#include <string>
#include <string_view>

#include "e2e/keytune_screens.h"
#include "e2e/option_list_lines.h"

namespace keytune::e2e {
namespace {

constexpr int VISIBLE_ROWS = 15;
constexpr int LAST_TOP = static_cast<int>(OPTION_LIST_LINES.size()) - VISIBLE_ROWS;
// Rows 8-20 scrolled (tty_session and the writer set the region so).
constexpr std::string_view LIST_SCROLL_REGION = "\x1b[9;21r";

PtyOptions option_list(std::string term) {
  PtyOptions options;
  options.program = KEYTUNE_DIALOG_PROGRAM;
  options.arguments = {"list"};
  options.term = std::move(term);
  return options;
}

struct ListTerminal {
  const char* name;
  const char* term;
  const Scheme* scheme;
  bool scroll_region;
};

class ListTest : public ::testing::TestWithParam<ListTerminal> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wait_for_screen(terminal_, option_list_screen(*GetParam().scheme, 0, 0),
                                rendition_of(*GetParam().scheme), "the list"));
  }

  ::testing::AssertionResult press_and_see(std::string_view key, int top, int bar_row) {
    terminal_.send(key);
    return wait_for_screen(terminal_, option_list_screen(*GetParam().scheme, top, bar_row),
                           rendition_of(*GetParam().scheme),
                           "top " + std::to_string(top) + ", bar on row " + std::to_string(bar_row));
  }

  PtyTerminal terminal_{option_list(GetParam().term)};
};

TEST_P(ListTest, EveryStepDownAndBackUpShowsTheRightScreen) {
  int top = 0;
  int bar_row = 0;
  for (int step = 0; step < 19; ++step) {
    bar_row < VISIBLE_ROWS - 1 ? ++bar_row : ++top;
    ASSERT_TRUE(press_and_see(keys::DOWN, top, bar_row)) << "Down " << step + 1;
  }
  for (int step = 0; step < 19; ++step) {
    bar_row > 0 ? --bar_row : --top;
    ASSERT_TRUE(press_and_see(keys::UP, top, bar_row)) << "Up " << step + 1;
  }
  EXPECT_EQ(terminal_.output().find(LIST_SCROLL_REGION) != std::string::npos, GetParam().scroll_region);
}

// Resizes come between the keys, while frames and scrolls are under way;
// fewer keys than the keyboard buffer holds, so that none is lost however
// far the program falls behind.
TEST_P(ListTest, ResizesWhileItScrollsLeaveTheRightScreen) {
  constexpr int WAITED_STEPS = 10;
  for (int step = 0; step < WAITED_STEPS; ++step) ASSERT_TRUE(press_and_see(keys::DOWN, 0, step + 1));
  for (int step = WAITED_STEPS; step < 19; ++step) {
    terminal_.send(keys::DOWN);
    terminal_.resize(step % 2 == 0 ? 100 : 80, step % 2 == 0 ? 30 : 25);
  }
  terminal_.resize(80, 25);
  EXPECT_TRUE(wait_for_screen(terminal_, option_list_screen(*GetParam().scheme, LAST_TOP, VISIBLE_ROWS - 1),
                              rendition_of(*GetParam().scheme), "the end of the list"));
}

INSTANTIATE_TEST_SUITE_P(Terminals, ListTest,
                         ::testing::Values(ListTerminal{"Xterm", "xterm-256color", &COLOUR, true},
                                           ListTerminal{"LinuxConsole", "linux", &COLOUR, true},
                                           ListTerminal{"WithoutColours", "vt100", &MONOCHROME, true},
                                           ListTerminal{"WithoutAScrollRegion", "ansi", &COLOUR, false}),
                         [](const ::testing::TestParamInfo<ListTerminal>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace keytune::e2e
