/*
 * Gives the help window its text for each row of the global options list. Each row has a fixed
 * help text and a note for program-specific mode. In global mode the text is returned as it
 * stands. In program-specific mode, global_option_help rebuilds it with the shared DEFAULT
 * paragraph and the row's note placed right after the heading. The row is the same index the list
 * screen uses for its lines and its row actions, so the order of this table is tied to theirs.
 */
#include "editors/global_options/option_help.h"

#include <string_view>

#include "config/global_option_lines.h"

namespace keytune {
namespace {

// Both parts are views of string literals, so the table can be constexpr and holds no copies. Each
// text must have a blank line ("\n\n") after its heading, because global_option_help splits it
// there.
struct OptionHelp {
  // The option's name as the list shows it, what it is, what Enter does,
  // and its built-in value in USERCFG.TGM.
  std::string_view text;
  // For a contest program's own options: what DEFAULT, Enter and Space
  // mean on this row, beyond what they mean on every row.
  std::string_view program_specific;
};

// Every row shares this paragraph in program-specific mode, followed by a space and the row's own
// note, so it ends with a full stop and no trailing space.
constexpr std::string_view DEFAULT_MEANING =
    "DEFAULT: this contest program takes the value from USERCFG.TGM (a new contest program does so for every "
    "option). Enter gives the option a value of its own for this program; Space sets it back to DEFAULT.";

// There is one entry per row, 0 to 19, in the order of the list lines and of
// GLOBAL_OPTION_ROW_ACTIONS; reordering one without the others shows the help of another option.
// Notes such as "Enter on DEFAULT gives OFF first" follow from step in row_actions, which takes
// the marker -1 to 0. The CQ note follows from choose_cq_test clearing any nonzero value, the
// marker included. The values and ranges quoted here are not checked against the editor's
// constants and change only by editing the text.
constexpr OptionHelp OPTION_HELP[GLOBAL_OPTION_ROWS] = {
    {"Monitor type\n\n"
     "The kind of display of the PC on which Tonegram runs with your contest program: COLOR for a colour display, "
     "MONO for a monochrome one. Enter switches between the two.\n\n"
     "This setting is for Tonegram only: KEYTUNE's own colours switch with F2.\n\n"
     "Built-in value: COLOR.",
     "Enter on DEFAULT gives MONO first."},
    {"Your callsign\n\n"
     "Your own callsign, as you key it (see also \"TU <call>\"-detection).\n\n"
     "Enter opens a field of up to 15 characters; letters are stored in upper case.\n\n"
     "Built-in value: \"QQ0XYZ\", a stand-in: put your own call here.",
     "An empty callsign is DEFAULT: entering an empty field sets the option back to DEFAULT too."},
    {"Keyer connection\n\n"
     "Where your keyer is wired to the PC: Tonegram reads your Morse code from this input line.\n\n"
     "Enter asks in turn for the port, the pin and the polarity; Esc in any of them keeps the old connection.\n"
     "- Port: LPT1 to LPT4 (printer port), COM1 to COM4 (serial port), or NONE (NOT CONNECTED).\n"
     "- Pin: ERROR (15), SLCT (13), PAPER (12), ACK (10) or BUSY (11) on LPT; CTS (5), DSR (6), RI (22) or DCD (8) "
     "on COM. These are the pins of the 25-pin connectors; a 9-pin COM port has CTS on 8, DSR on 6, RI on 9, "
     "DCD on 1.\n"
     "- Polarity: 0=ON, 1=OFF if the key is down while the line reads 0; else 0=OFF, 1=ON.\n\n"
     "Built-in value: LPT1, ACK-pin (no. 10) (0=ON).",
     "NONE gives this program no keyer line at all, whereas DEFAULT takes the one of USERCFG.TGM."},
    {"Ext. disable conn.\n\n"
     "The external disable connection: an input line, such as one from a switch, with which Tonegram can be disabled "
     "from outside the PC (see also the disable key).\n\n"
     "Enter asks for the port, the pin and the polarity, as for the keyer connection; choose the port NONE when you "
     "have no such line. Esc in any of the three keeps the old connection.\n\n"
     "Built-in value: NOT CONNECTED.",
     "NONE gives this program no disable line at all, whereas DEFAULT takes the one of USERCFG.TGM."},
    {"The initialization key\n\n"
     "The key that makes Tonegram initialize (see also the initialization delay, and the init sequences of each "
     "contest program).\n\n"
     "Enter asks you to press the key itself: any key or combination, such as Alt-I or Shift-F1, Esc included. "
     "Ctrl-X stores NONE (no key), Ctrl-C keeps the old key.\n\n"
     "Built-in value: Alt-I.",
     "NONE (Ctrl-X) gives this program no initialization key, whereas DEFAULT takes the one of USERCFG.TGM."},
    {"The disable key\n\n"
     "The key that disables Tonegram (see also the external disable connection).\n\n"
     "Enter asks you to press the key itself: any key or combination, such as Alt-D or Ctrl-F10, Esc included. "
     "Ctrl-X stores NONE (no key), Ctrl-C keeps the old key.\n\n"
     "Built-in value: Alt-D.",
     "NONE (Ctrl-X) gives this program no disable key, whereas DEFAULT takes the one of USERCFG.TGM."},
    {"The exchange to send after receiving 599\n\n"
     "The exchange that goes with your report, sent after Tonegram has received \"599\" from your keyer (see "
     "\"599\"-detection and the time to wait after receiving 599). In the init sequences of a contest program, "
     "<AFTER599> stands for this text.\n\n"
     "Enter opens a field of up to 7 characters; letters are stored in upper case.\n\n"
     "Built-in value: \"#\".",
     "An empty exchange is DEFAULT: entering an empty field sets the option back to DEFAULT too. <AFTER599> in this "
     "program's init sequences stands for this program's exchange when it has one."},
    {"The time to wait after receiving 599\n\n"
     "How long Tonegram waits after it has received \"599\" from your keyer, in dits: a dit is the length of a dot at "
     "your speed.\n\n"
     "Enter opens a field for the number: 0 to 32 dits; an empty field counts as 0. Any other number is refused with "
     "a message and the old value stays.\n\n"
     "Built-in value: 16 dits.",
     "Enter on DEFAULT offers 7 dits to start from."},
    {"\"599\"-detection\n\n"
     "ON: Tonegram detects the report \"599\" in what you key, and the options about 599 come into play (see also "
     "Interpret \"HNN\" as \"599\"). OFF: it does not. Enter switches between the two.\n\n"
     "Built-in value: ON.",
     "Enter on DEFAULT gives OFF first."},
    {"\"TU\"-detection\n\n"
     "ON: Tonegram detects \"TU\" (thank you) in what you key (see also Interpret \"X\" as \"TU\"). OFF: it does not. "
     "Enter switches between the two.\n\n"
     "Built-in value: ON.",
     "Enter on DEFAULT gives OFF first."},
    {"\"TU <call>\"-detection\n\n"
     "ON: Tonegram detects \"TU\" followed by a callsign in what you key (see also your callsign). OFF: it does not. "
     "Enter switches between the two.\n\n"
     "Built-in value: ON.",
     "Enter on DEFAULT gives OFF first."},
    {"\"CQ TEST\"-detection\n\n"
     "ON: Tonegram detects your contest CQ in what you key. The line then shows how your CQ starts and ends.\n\n"
     "Enter on ON turns the detection OFF at once, keeping the start and the end. Enter on OFF asks how your CQ "
     "starts (\"TEST\", \"CQ TEST\" or \"CQ <space> TEST\") and ends (\"TEST\", \"K\" or \"<space> K\"), <space> "
     "being a space between words: Left and Right choose, Enter or Down go on, Esc keeps the old value. Then it is "
     "ON.\n\n"
     "Built-in value: ON, TEST ... TEST.",
     "The start and end of the CQ go with the detection: those of USERCFG.TGM while it is DEFAULT. Enter on DEFAULT "
     "turns the detection OFF; Enter again asks for the start and the end."},
    {"Interpret \"X\" as \"TU\"\n\n"
     "YES: Tonegram reads an X as TU. T (-) and U (..-) keyed without the gap between the letters make -..-, which "
     "is X. NO: an X is an X. Enter switches between the two.\n\n"
     "Built-in value: YES.",
     "Enter on DEFAULT gives NO first."},
    {"Interpret \"HNN\" as \"599\"\n\n"
     "YES: Tonegram reads HNN as 599. N is the usual short form of 9 (599 keyed as 5NN), and a 5 (.....) that loses "
     "a dit becomes an H (....). NO: HNN is just HNN. Enter switches between the two.\n\n"
     "Built-in value: YES.",
     "Enter on DEFAULT gives NO first."},
    {"Action on 'bunch-of-dits' type of error\n\n"
     "What Tonegram does when you key a bunch of dits (six dots or more in a row), the usual sign of a keying "
     "mistake:\n"
     "- None: nothing;\n"
     "- Clear call: the call is cleared;\n"
     "- Reset variables: Tonegram resets its variables, as on the confirmation key of the contest program.\n"
     "Enter steps through the three.\n\n"
     "A CW-character of your own of six dots takes the place of this error sign.\n\n"
     "Built-in value: Clear call.",
     "Enter on DEFAULT gives None first."},
    {"Action on \"...-.\" type of error\n\n"
     "What Tonegram does when you key the sign ...-. :\n"
     "- None: nothing;\n"
     "- Clear call: the call is cleared;\n"
     "- Reset variables: Tonegram resets its variables, as on the confirmation key of the contest program.\n"
     "Enter steps through the three.\n\n"
     "A CW-character of your own of ...-. takes the place of this error sign.\n\n"
     "Built-in value: Clear call.",
     "Enter on DEFAULT gives None first."},
    {"Action on 'three-slow-dits' type of error\n\n"
     "What Tonegram does when you key three slow dits:\n"
     "- None: nothing;\n"
     "- Clear call: the call is cleared;\n"
     "- Reset variables: Tonegram resets its variables, as on the confirmation key of the contest program.\n"
     "Enter steps through the three.\n\n"
     "Built-in value: Clear call.",
     "Enter on DEFAULT gives None first."},
    {"Initialization delay\n\n"
     "A delay in Tonegram's initialization (see also the initialization key, and the init sequences of each contest "
     "program), in milliseconds.\n\n"
     "Enter opens a field for the number: 50 to 10000 ms. Tonegram counts in PC timer ticks of about 55 ms, so the "
     "number is rounded to the nearest tick (28 to 10027 ms give 1 to 182 ticks and are taken) and shown in steps of "
     "10 ms. Any other number is refused with a message and the old value stays.\n\n"
     "Built-in value: 210 ms (4 ticks).",
     "Enter on DEFAULT offers 210 ms to start from."},
    {"Default CW-speed\n\n"
     "Tonegram's default CW speed, in words per minute (see also the CW-speed display of each contest program).\n\n"
     "Enter opens a field for the number: 12 to 50 wpm. Any other number is refused with a message and the old value "
     "stays.\n\n"
     "Built-in value: 28 wpm.",
     "Enter on DEFAULT offers 28 wpm to start from."},
    {"<THE CW-CHARACTER SETTINGS>\n\n"
     "Which key Tonegram types for each Morse character you key: the 52 normal characters, up to 16 characters of "
     "your own, and the key sequences that a character can type instead of a single key.\n\n"
     "Enter opens the CW-character table over the whole screen; F1 there tells how to change it. F10 accepts what "
     "you did there, Esc drops it.\n\n"
     "Built-in value: the letters, digits and signs as they are keyed, and five characters of your own as examples.",
     "The line reads *** C H A N G E D *** once this program has a table of its own. Enter opens the table (that of "
     "USERCFG.TGM while it is DEFAULT), and F10 there makes it this program's own, even when nothing was changed. "
     "Space also copies the table of USERCFG.TGM in again."},
};

}  // namespace

// For example, row 0 in program-specific mode keeps the heading "Monitor type", then adds a blank
// line, DEFAULT_MEANING, a space and "Enter on DEFAULT gives MONO first.". After that comes the
// rest of the row's text, starting with its own blank line, so the paragraph about the display
// follows unchanged.
std::string global_option_help(int row, bool program_specific) {
  // Rows outside 0..19 give an empty string instead of indexing past the table.
  if (row < 0 || row >= GLOBAL_OPTION_ROWS) return {};
  // This is a reference into the constexpr table; nothing is copied until a std::string is built.
  const OptionHelp& help = OPTION_HELP[row];
  // Global mode has no DEFAULT, so the text is copied whole and the program-specific note goes
  // unused.
  if (!program_specific) return std::string(help.text);
  // What DEFAULT does comes first, where the window shows it at once.
  const std::size_t heading_end = help.text.find("\n\n");
  // heading_end is the position of the first blank line, so the substring up to it is the heading
  // alone.
  std::string text(help.text.substr(0, heading_end));
  // append returns the string itself, so the chain grows text in place, and the note joins
  // DEFAULT_MEANING in the same paragraph.
  text.append("\n\n").append(DEFAULT_MEANING).append(" ").append(help.program_specific);
  // substr(heading_end) starts at that blank line, so the rest keeps its paragraph break after the
  // inserted note.
  return text.append(help.text.substr(heading_end));
}

}  // namespace keytune
