/*
 * Serves the help text of the CW-character table as one string constant. The text is a string
 * literal with static storage, so the string_view that cw_table_help returns stays valid for the
 * whole run and no copy is made on each call.
 */
#include "editors/cw_characters/table_help.h"

namespace keytune {
namespace {

// The adjacent literals join into one string at compile time. A single "\n" breaks a line and
// "\n\n" starts a paragraph, and the help window shows them as given. The counts and limits named
// here (52 normal characters, 16 of your own, 8 keys per sequence) live only in this text and must
// be kept in step with the table editor by hand.
constexpr std::string_view TABLE_HELP =
    "CW-character settings\n\n"
    "Which key Tonegram types for each Morse character you key.\n\n"
    "The four columns on the left hold the 52 normal characters: every code of 1 to 4 elements, the digits, and the "
    "signs of 5 and 6 elements. After each code stands the key it types:\n"
    "- a character between single quotes, such as 'E';\n"
    "- the name of a key, such as Enter, F2 or Alt-K;\n"
    "- NONE: nothing is typed;\n"
    "- a key sequence: its keys, a run of characters between double quotes (\"CQ\"), or <KEY-SEQ.> when they do not "
    "fit the column.\n\n"
    "The list on the right holds up to 16 characters of your own, of 5 to 15 elements, each with its key.\n\n"
    "Keys:\n"
    "- Up, Down, Left, Right: move over the table.\n"
    "- Enter: change the key of the code under the bar. Press the key itself (Esc included), Ctrl-X for NONE, or "
    "Ctrl-Z for a key sequence of up to 8 keys, pressed one after the other: Ctrl-X ends it, Ctrl-C leaves it as it "
    "was, and an empty sequence means NONE. Ctrl-Z on a code that already types a sequence changes that sequence. "
    "Ctrl-C instead of a key keeps the old one.\n"
    "- Ins, or Enter on <NEW USER-DEFINED CW-CHARACTER>: add a character of your own. Type its dots (.) and dashes "
    "(-), then press its key.\n"
    "- Del or Backspace: remove the character of your own under the bar.\n"
    "- F10: accept the table. Esc: leave it without its changes, after asking if there are any.\n\n"
    "A character of your own must have 5 elements or more and not be one of the normal characters; 7 dots or more "
    "are the 'bunch-of-dits' error sign and are refused. One of six dots, or of ...-., takes the place of the error "
    "sign of that code.\n\n"
    "All characters share 16 key sequences, and a sequence that no character types any more is free again. When "
    "all 16 are in use, Ctrl-Z says so and changes nothing.";

}  // namespace

std::string_view cw_table_help() { return TABLE_HELP; }

}  // namespace keytune
