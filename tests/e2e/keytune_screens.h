#pragma once
// KEYTUNE as the user meets it in a terminal: how to start it, and its
// screens cell by cell (glyph, DOS attribute, cursor).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_terminal.h"

namespace keytune::e2e {

// Long enough for a loaded machine; a working program answers in milliseconds.
inline constexpr Milliseconds PATIENCE{5000};

struct Scheme {
  const char* name;
  std::uint8_t screen;
  std::uint8_t heading;
  std::uint8_t help_bar;
  std::uint8_t bar_background;
  std::uint8_t value;
};

inline constexpr Scheme COLOUR{"colour", 0x1F, 0x1E, 0x20, 0x40, 0x17};
inline constexpr Scheme MONOCHROME{"monochrome", 0x0F, 0x0F, 0x07, 0x70, 0x0F};

// How the terminal shows the attributes: in their colours, or as a
// monochrome display does, in the terminal's own colours with reverse video
// for a light background (any but black and blue) and bold for a bright
// foreground.
// The Windows console under wine shows its default grey on black in the
// terminal's own colours (CONSOLE_COLOURS).
enum class Rendition { COLOURS, MONOCHROME_DISPLAY, CONSOLE_COLOURS };

// The monochrome scheme is always shown as a monochrome display would.
Rendition rendition_of(const Scheme& scheme);

struct ExpectedScreen {
  std::array<std::string, 25> rows;  // 80 ASCII characters each, or the triangles 30 and 31
  std::array<std::array<std::uint8_t, 80>, 25> attributes;
  CellPosition cursor;
};

// The top-level menu with the bar on item 0 or 1.
ExpectedScreen main_menu_screen(const Scheme& scheme, int selected_item);

// The 20-line option list of the dialog program with `top` the first item
// shown and the bar on the visible row `bar_row`.
ExpectedScreen option_list_screen(const Scheme& scheme, int top, int bar_row);

// The plain lines of the start-up check from row 0 on, over a screen
// cleared in the scheme's screen colour; the cursor where the last line
// ends, its trailing blanks included.
ExpectedScreen start_up_screen(const Scheme& scheme, const std::vector<std::string>& lines);

::testing::AssertionResult shows(const PtyTerminal& terminal, const ExpectedScreen& expected, Rendition rendition);

// Waits for the expected screen; a failure names the cells that differ.
::testing::AssertionResult wait_for_screen(PtyTerminal& terminal, const ExpectedScreen& expected, Rendition rendition,
                                           std::string_view what, Milliseconds timeout = PATIENCE);

// What the program leaves at its end on a terminal without an alternate
// screen: every cell blank in light grey on black (or the terminal's own
// colours), the cursor top left.
::testing::AssertionResult shows_plain_blank_screen(const PtyTerminal& terminal);

// The screen as it was before the program started, given back at its end,
// and below it the lines the program printed on its way out, if any.
::testing::AssertionResult shows_screen_from_before(const PtyTerminal& terminal,
                                                    const std::vector<std::string>& lines_below = {});

// A terminal too small for the screen: one line that asks for 80x25 on an
// otherwise blank screen.
::testing::AssertionResult shows_size_message(const PtyTerminal& terminal);

// Types the keys one after the other, as a person would: a lone Esc is
// followed by a pause longer than the program's Esc timeout, so that the
// next key is not taken for the rest of an escape sequence.
void press_keys(PtyTerminal& terminal, std::initializer_list<std::string_view> keys);

// Waits until some row of the screen holds the text.
::testing::AssertionResult wait_for_text(PtyTerminal& terminal, std::string_view text, Milliseconds timeout = PATIENCE);

// The bells rung in the output.
int bells(std::string_view output);

// What the terminal shows when KEYTUNE starts: the shell's own lines.
inline constexpr std::string_view SHELL_TRANSCRIPT = "$ ls\r\nCT.TGM  USERCFG.TGM\r\n$ keytune\r\n";

// KEYTUNE in a folder that holds USERCFG.TGM and CT.TGM with the default
// bytes, started from a shell that has printed SHELL_TRANSCRIPT; a test that
// wants another folder sets `files`.
PtyOptions keytune_options(std::string term = "xterm-256color", std::vector<std::string> environment = {});

// A run of KEYTUNE in an 80x25 xterm, started and showing its top-level menu.
class KeytuneMenuTest : public ::testing::Test {
 protected:
  void SetUp() override;

  PtyTerminal terminal_{keytune_options()};
};

}  // namespace keytune::e2e
