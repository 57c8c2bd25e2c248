/*
 * Draws the fixed frame of a full screen. It clears the screen in the screen colour, prints the
 * two title lines, and then prints the help bars for rows 23 and 24. The bars are chosen from
 * HELP_BARS by screen kind, and all of them are printed in the help-bar colour.
 */
#include "tui/title.h"

#include "platform/console.h"
#include "tui/colour_scheme.h"
#include "tui/screen.h"

namespace keytune {
namespace {

constexpr const char* TITLE_LINE_0 = "      KEYTUNE allows you to configure Tonegram for your particular system";
constexpr const char* TITLE_LINE_1 = "               KEYTUNE version 1.0 (use with Tonegram 1.0 only!)";

constexpr const char* EXIT_BAR = " Arrow keys = move; ENTER = select; ESC = exit program; F2 = Toggle color/mono  ";
constexpr const char* PREVIOUS_MENU_BAR =
    "  Arrow keys = move; ENTER = select; ESC = prev. menu; F2 = Toggle color/mono   ";
constexpr const char* RESET_LINE = "                     Space = reset to default global option                     ";
constexpr const char* BLANK_LINE = "                                                                                ";

struct HelpBars {
  const char* row_23;
  const char* row_24;
};

// Indexed by ScreenKind. The top level alone offers to exit the program, and only the
// program-global kind shows the reset line on row 24.
constexpr HelpBars HELP_BARS[] = {
    {EXIT_BAR, BLANK_LINE},          {PREVIOUS_MENU_BAR, BLANK_LINE}, {PREVIOUS_MENU_BAR, BLANK_LINE},
    {PREVIOUS_MENU_BAR, BLANK_LINE}, {PREVIOUS_MENU_BAR, RESET_LINE},
};

}  // namespace

void show_title(ScreenKind kind) {
  console_set_attribute(colour(COLOUR_SCREEN));
  console_clear();
  set_print_colour(colour(COLOUR_SCREEN));
  screen_print(0, 0, TITLE_LINE_0);
  screen_print(0, 1, TITLE_LINE_1);
  set_print_colour(colour(COLOUR_HELP_BAR));
  // For a kind beyond the table the title stays without bars, but the print colour is already set
  // to the help-bar colour.
  if (kind >= std::size(HELP_BARS)) return;
  screen_print(0, 23, HELP_BARS[kind].row_23);
  screen_print(0, 24, HELP_BARS[kind].row_24);
}

}  // namespace keytune
