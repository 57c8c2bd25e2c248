/*
 * Holds one help text per line of the top-level menu and hands it out by the menu item's index, so
 * the table's order has to match the order of the menu's lines. The views point at string
 * literals, which stay valid for the whole run.
 */
#include "app/main_menu_help.h"

#include <iterator>

namespace keytune {
namespace {

constexpr std::string_view ITEM_HELP[] = {
    "Global options (USERCFG.TGM)\n\n"
    "The options that Tonegram uses with every contest-logging program: your callsign, where your keyer is wired, "
    "the initialization and disable keys, the exchange after 599, what Tonegram detects in your keying, what it does "
    "on an error, the initialization delay, the default CW speed, and which key each Morse character types. They are "
    "kept in the file USERCFG.TGM of this folder; a contest program's file can override each of them.\n\n"
    "Enter opens them; there F1 tells more about each option. Esc in this menu ends KEYTUNE.",
    "Contest-program specific options\n\n"
    "One file per contest-logging program (*.TGM in this folder; CT.TGM holds the built-in one for CT 8.19): where "
    "the program shows the CW speed and has its call field, which of its keys Tonegram presses, watches or "
    "discards, the trapped keys, the start-up key sequences, and the program's own values of the global options.\n\n"
    "Enter lists the files, with a line to make a new one. Esc in this menu ends KEYTUNE.",
};

}  // namespace

std::string_view main_menu_help(int item) {
  // A negative or too-large item gives an empty view rather than a read outside the table. The
  // bound follows the table's size, so a third text needs no change here.
  if (item < 0 || item >= static_cast<int>(std::size(ITEM_HELP))) return {};
  return ITEM_HELP[item];
}

}  // namespace keytune
