// The program's own screens through the writer, as a terminal shows them:
// the monochrome scheme as a monochrome display on terminals with and
// without colours, and either scheme without any colour under NO_COLOR.
#include <gtest/gtest.h>

#include <string>

#include "app/main_menu.h"
#include "platform/screen_writer.h"
#include "support/ansi_model.h"
#include "support/colour_codes.h"
#include "support/screen_test_fixture.h"
#include "tui/colour_scheme.h"
#include "tui/menu.h"
#include "tui/message_box.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

constexpr int BAR_ROW = 7;
constexpr int BAR_COLUMN = 20;
constexpr int HELP_BAR_ROW = 23;
constexpr int BOX_COLUMN = 16;  // inside the error box, on its message row
constexpr int BOX_ROW = 11;
constexpr int WINDOW_COLUMN = 4;  // on the frame of a window in COLOUR_WINDOW
constexpr int WINDOW_ROW = 16;

// The top-level menu with the bar on its first item, a window in the
// window colour low on the left, and an error box over both, as the user
// sees them while the box waits for its key.
TextMemory menu_with_window_and_error_box(std::uint16_t colour_flag, ScriptedTerminal& terminal) {
  set_colour_flag(colour_flag);
  draw_main_menu();
  menu_mark_row(0);
  window_open(WINDOW_COLUMN, WINDOW_ROW, 20, 4, nullptr, WindowStyle::NORMAL);
  EXPECT_THROW(error_box("Error opening file USERCFG.TGM!"), ScriptEnded);
  return terminal.shown_at_key_waits().back();
}

// What the terminal shows after the frame, written for these capabilities.
AnsiModel shown_on(const TerminalCaps& caps, const TextMemory& cells, Display display, std::string* bytes) {
  AnsiModel model(SCREEN_COLUMNS, SCREEN_ROWS, caps.bce);
  ScreenWriter writer(caps);
  *bytes = writer.render(cells, 0, 0, display);
  model.feed(*bytes);
  return model;
}

struct Look {
  bool reverse;
  bool bold;
  friend bool operator==(const Look&, const Look&) = default;
};

Look look_at(const AnsiModel& model, int column, int row) {
  const Rendition& rendition = model.cell(column, row).rendition;
  EXPECT_EQ(rendition.foreground, Rendition{}.foreground) << "column " << column << " row " << row;
  EXPECT_EQ(rendition.background, Rendition{}.background) << "column " << column << " row " << row;
  EXPECT_FALSE(rendition.blink);
  return {rendition.reverse, rendition.bold};
}

struct DisplayCase {
  const char* name;
  int colours;
};

class MonochromeScheme : public ScreenTest, public ::testing::WithParamInterface<DisplayCase> {};

// The bar over the bright item text is reverse and bold, the error box
// reverse, the window's frame and the title bold, and the help bars in the
// monochrome scheme's light grey on black, plain.
TEST_P(MonochromeScheme, ShowsAsAMonochromeDisplayWithoutColourCodes) {
  const TextMemory cells = menu_with_window_and_error_box(0, terminal);
  std::string bytes;
  const AnsiModel model = shown_on({.colours = GetParam().colours}, cells, Display::MONOCHROME, &bytes);
  EXPECT_EQ(look_at(model, BAR_COLUMN, BAR_ROW), (Look{.reverse = true, .bold = true}));
  EXPECT_EQ(look_at(model, BOX_COLUMN, BOX_ROW), (Look{.reverse = true, .bold = false}));
  EXPECT_EQ(look_at(model, WINDOW_COLUMN, WINDOW_ROW), (Look{.reverse = false, .bold = true}));
  EXPECT_EQ(look_at(model, 10, 0), (Look{.reverse = false, .bold = true}));
  EXPECT_EQ(look_at(model, 10, HELP_BAR_ROW), (Look{.reverse = false, .bold = false}));
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) look_at(model, column, row);
  }
  EXPECT_EQ(first_colour_code(bytes), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Terminals, MonochromeScheme,
                         ::testing::Values(DisplayCase{"ManyColours", 256}, DisplayCase{"EightColours", 8},
                                           DisplayCase{"NoColours", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

using ColourScheme = ScreenTest;

// NO_COLOR leaves the terminal no colours: the colour scheme's red bar,
// red box and green help bars stand out in reverse video.
TEST_F(ColourScheme, WithoutColoursSendsNoColourCodeEither) {
  const TextMemory cells = menu_with_window_and_error_box(1, terminal);
  std::string bytes;
  const AnsiModel model = shown_on({.colours = 0}, cells, Display::COLOUR, &bytes);
  EXPECT_EQ(first_colour_code(bytes), std::nullopt);
  EXPECT_EQ(look_at(model, BAR_COLUMN, BAR_ROW), (Look{.reverse = true, .bold = true}));
  EXPECT_EQ(look_at(model, BOX_COLUMN, BOX_ROW), (Look{.reverse = true, .bold = true}));
  EXPECT_EQ(look_at(model, 10, HELP_BAR_ROW), (Look{.reverse = true, .bold = false}));
  EXPECT_EQ(look_at(model, 10, 0), (Look{.reverse = false, .bold = true}));
}

TEST_F(ColourScheme, KeepsItsColoursOnAColourTerminal) {
  const TextMemory cells = menu_with_window_and_error_box(1, terminal);
  std::string bytes;
  const AnsiModel model = shown_on({.colours = 256}, cells, Display::COLOUR, &bytes);
  EXPECT_EQ(model.cell(BAR_COLUMN, BAR_ROW).rendition, (Rendition{.foreground = 97, .background = 41}));
  EXPECT_EQ(model.cell(10, HELP_BAR_ROW).rendition, (Rendition{.foreground = 30, .background = 42}));
}

}  // namespace
}  // namespace keytune::testing
