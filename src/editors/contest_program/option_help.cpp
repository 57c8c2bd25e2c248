/*
 * Assembles the help text of each options-list item from fixed strings. Items 0 to 3, 10, 11 and
 * 20 each have one complete text with its own built-in line. Items 4 to 9 take their heading,
 * meaning and built-in key from KEY_ITEMS, and all of them share the KEY_ENTRY paragraph. Items 12
 * to 15 and items 16 to 19 share one body per group, with a numbered heading and a built-in value
 * per entry. with_value joins the parts of these shared items in the layout that the fixed texts
 * already use.
 */
#include "editors/contest_program/option_help.h"

#include <string_view>

#include "config/contest_option_lines.h"

namespace keytune {
namespace {

// Appended after the meaning of every key item, 4 to 9, since each of them is entered the same
// way.
constexpr std::string_view KEY_ENTRY =
    "Enter asks you to press the key itself: any key or combination, such as F2 or Alt-X, Esc included. "
    "Ctrl-X stores NONE (no key), Ctrl-C keeps the old key.";

// Items 4 to 9, each one key of the contest program.
struct KeyItem {
  // First line of the help, before a blank line.
  std::string_view heading;
  std::string_view meaning;
  // Put after "Built-in value (CT 8.19): "; the quotes of '+' are part of the text.
  std::string_view built_in;
};

// In item order, read at item - 4: item 4 is the discarded key and item 9 the uninstall key, as in
// CONTEST_ITEM_ACTIONS.
constexpr KeyItem KEY_ITEMS[] = {
    {"Key, which shall be discarded", "A key that Tonegram discards, so that it does not reach the contest program.",
     "Alt-V"},
    {"Clear-key",
     "The contest program's clear-key: the key that clears what has been entered in it (see also the error action "
     "Clear call in the global options).",
     "Alt-F8"},
    {"Key used to advance to next field after 599",
     "The key that takes the contest program on to its next field after the report 599 (see also \"599\"-detection "
     "in the global options).",
     "Space"},
    {"Key to send after receiving 599",
     "The key that Tonegram sends to the contest program after it has received \"599\" from your keyer (see also "
     "\"599\"-detection and the exchange to send after receiving 599, in the global options).",
     "F2"},
    {"Confirmation key; when to reset variables",
     "The contest program's confirmation key. When it is pressed, Tonegram resets its variables (see also the error "
     "action Reset variables in the global options). The built-in '+' is the + of the numeric keypad.",
     "'+'"},
    {"Key, upon which to uninstall",
     "The key upon which Tonegram uninstalls itself, that is, leaves the memory of the PC.", "Alt-X"},
};
constexpr int FIRST_KEY_ITEM = 4;

// One body for trapped keys #1 to #4, items 12 to 15.
constexpr std::string_view TRAPPED_KEY =
    "A key that Tonegram traps: when you press it in the contest program, Tonegram types the keys of its sequence "
    "(the sequence may hold the key itself, as F2: F7, F2 does).\n\n"
    "Enter asks first for the key: press it (Esc included), or Ctrl-X for NONE, which leaves the entry unused "
    "and asks no more. Then it asks for the sequence: up to 4 keys, pressed one after the other; Ctrl-X ends it "
    "early. Ctrl-C in either window keeps the old key and sequence.";
// Built-in key and sequence of each entry, read at item - 12.
constexpr std::string_view TRAPPED_KEY_VALUES[] = {"F2: F7, F2", "Insert: F5, F6, F2", "NONE", "NONE"};
constexpr int FIRST_TRAPPED_KEY_ITEM = 12;

// One body for start-up sequences #1 to #4, items 16 to 19.
constexpr std::string_view INIT_SEQUENCE =
    "One of the four start-up key sequences that Tonegram types into the contest program when it initializes (see "
    "also the initialization key and delay in the global options).\n\n"
    "Enter asks for up to 15 keys, pressed one after the other, Esc included. Ctrl-Z puts in <AFTER599>, which "
    "stands for the exchange to send after receiving 599: this program's own when it has one, else that of "
    "USERCFG.TGM. Ctrl-X ends the sequence early, Ctrl-C keeps the old one. A sequence that would type more than 15 "
    "characters once the exchange is put in is stored after a warning.";
// Built-in sequence of each entry, read at item - 16; <AFTER599> is the exchange mark that the
// help describes.
constexpr std::string_view INIT_SEQUENCE_VALUES[] = {
    "Alt-V, '2', '2', Enter, Shift-F2, BkSp, BkSp, BkSp, BkSp, BkSp, BkSp, BkSp, BkSp",
    "<AFTER599>, Enter, Shift-F6, BkSp, BkSp, BkSp, BkSp, BkSp, BkSp, BkSp, BkSp",
    "'5', 'N', 'N', Enter, Shift-F7, BkSp, BkSp, BkSp, BkSp, BkSp, BkSp, BkSp, BkSp",
    "'T', 'U', Space, '5', 'N', 'N', Enter",
};
constexpr int FIRST_INIT_SEQUENCE_ITEM = 16;

// The texts from here on are returned whole, so each carries its own heading and built-in line.
constexpr std::string_view PROGRAM_NAME =
    "Program name\n\n"
    "The name of the contest-logging program that this file is for, as the list of contest-program files shows "
    "it.\n\n"
    "Enter opens a field of up to 31 characters, stored as typed (upper and lower case as you type them).\n\n"
    "Built-in value (CT 8.19): CT 8.19. A new contest program starts without a name.";

constexpr std::string_view SPEED_DISPLAY =
    "CW-speed display\n\n"
    "Where and how the CW speed shows on the program's screen.\n\n"
    "Enter asks in turn for the X-coordinate (column), -99 to 999; the Y-coordinate (row), -9 to 99; the foreground "
    "colour (16 colours); the background colour (8); and the unit, WPM (words per minute) or CPM (characters per "
    "minute). An X of 255 means DO NOT DISPLAY: nothing more is asked, and the row, colour and unit stay. The "
    "numbers are all that their fields hold, stored with no other check; Esc at any step keeps the old display.\n\n"
    "The line shows column,row ; colour ; unit, with the colour as background x 16 + foreground (113: blue on light "
    "grey).\n\n"
    "Built-in value (CT 8.19): 70,9 ; 113 ; WPM.";

constexpr std::string_view CALL_FIELD =
    "X-coordinate of the call-field\n\n"
    "The column of the contest program's call field on its screen, where Tonegram reads the call; 255 means DO NOT "
    "READ CALL-FIELD.\n\n"
    "Enter opens a field for the number: -99 to 999, all that its three characters hold, stored with no other "
    "check.\n\n"
    "Built-in value (CT 8.19): 15.";

constexpr std::string_view SPEED_KEYS =
    "Keys used to change CW-speed\n\n"
    "The contest program's keys that change the CW speed: first the one that lowers it, then the one that raises it "
    "(see also the default CW-speed in the global options).\n\n"
    "Enter asks you to press the speed-down key and then the speed-up key, each the key itself, Esc included. "
    "Ctrl-X stores NONE (no key); Ctrl-C in either window keeps both keys as they were.\n\n"
    "Built-in value (CT 8.19): Alt-F9, Alt-F10.";

constexpr std::string_view PROGRAM_TEST =
    "Test that a contest-program is loaded\n\n"
    "YES: Tonegram tests that the contest program is loaded. NO: it does not. Enter switches between the two.\n\n"
    "Built-in value (CT 8.19): YES.";

constexpr std::string_view COPY_SPACES =
    "Copy spaces\n\n"
    "YES: Tonegram copies the spaces between the words you key into the contest program: a space is a pause of the "
    "given length, in dits, and is entered as the given key. The line then shows both. NO: no spaces are copied.\n\n"
    "Enter on NO asks for the length, 4 to 15 dits (any other number is refused with a message), then for the key "
    "(press it, Esc included; Ctrl-X stores NONE, Ctrl-C keeps NO). Enter on YES sets NO at once, keeping length "
    "and key.\n\n"
    "Built-in value (CT 8.19): NO (with 7 dits and Space kept for YES).";

// Its built-in line names no program, unlike that of every other item.
constexpr std::string_view PROGRAM_OPTIONS =
    "<CONTEST PROGRAM SPECIFIC 'GLOBAL OPTIONS'>\n\n"
    "The global options as this contest program is to have them, saved in this file. Each of them is DEFAULT, which "
    "means that this program uses the value of USERCFG.TGM, or has a value of its own, for this program only.\n\n"
    "Enter opens them. There Enter gives an option a value of its own, Space sets it back to DEFAULT, and F1 tells "
    "more about each.\n\n"
    "Built-in value: every option DEFAULT.";

// Lays out the heading, a blank line, the body, a blank line, then "Built-in value (CT 8.19): "
// with the value and a full stop. For item 14 the text ends in "Built-in value (CT 8.19): NONE."
std::string with_value(std::string_view heading, std::string_view body, std::string_view value) {
  std::string text(heading);
  text.append("\n\n").append(body).append("\n\nBuilt-in value (CT 8.19): ").append(value).append(".");
  return text;
}

// Appends the 1-based entry number to a heading, so "Trapped key #" and 3 give "Trapped key #3".
std::string numbered(std::string_view label, int number) { return std::string(label) + std::to_string(number); }

}  // namespace

std::string contest_option_help(int item) {
  // Any item outside 0..CONTEST_OPTION_ITEMS-1 gets an empty string, so the help window may ask
  // for any line.
  if (item < 0 || item >= CONTEST_OPTION_ITEMS) return {};
  // Of items 0 to 20, those with a text of their own are handled first, so the range tests below
  // see only 4 to 9 and 12 to 19.
  switch (item) {
    case 0: return std::string(PROGRAM_NAME);
    case 1: return std::string(SPEED_DISPLAY);
    case 2: return std::string(CALL_FIELD);
    case 3: return std::string(SPEED_KEYS);
    case 10: return std::string(PROGRAM_TEST);
    case 11: return std::string(COPY_SPACES);
    case 20: return std::string(PROGRAM_OPTIONS);
    default: break;
  }
  // The groups are tested from the highest down. Item 17 gives entry 1, the heading "Init sequence
  // #2" and the built-in "<AFTER599>, Enter, ...".
  if (item >= FIRST_INIT_SEQUENCE_ITEM) {
    const int entry = item - FIRST_INIT_SEQUENCE_ITEM;
    return with_value(numbered("Init sequence #", entry + 1), INIT_SEQUENCE, INIT_SEQUENCE_VALUES[entry]);
  }
  // Only 12 to 15 remain here. Item 13 gives entry 1, the heading "Trapped key #2" and the
  // built-in "Insert: F5, F6, F2".
  if (item >= FIRST_TRAPPED_KEY_ITEM) {
    const int entry = item - FIRST_TRAPPED_KEY_ITEM;
    return with_value(numbered("Trapped key #", entry + 1), TRAPPED_KEY, TRAPPED_KEY_VALUES[entry]);
  }
  // What is left is 4 to 9. Item 7 reads KEY_ITEMS[3], the key sent after 599, whose built-in is
  // F2.
  const KeyItem& key = KEY_ITEMS[item - FIRST_KEY_ITEM];
  // The meaning is copied so that the shared key-entry paragraph can follow it as part of the
  // body.
  std::string meaning(key.meaning);
  meaning.append("\n\n").append(KEY_ENTRY);
  return with_value(key.heading, meaning, key.built_in);
}

}  // namespace keytune
