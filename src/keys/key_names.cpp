/*
 * Turns a key code into the name the screens show. An extended key (character byte 0) is named
 * from EXTENDED_KEY_NAMES by its scan code. Character codes 1-32 are named from CONTROL_KEY_NAMES,
 * and any other character is shown as itself between single quotes. Every name lives in a static
 * array, so the string_views handed out stay valid for the whole run. has_key_name is built on
 * key_name and counts only "UNKN" as having no name.
 */
#include "keys/key_names.h"

#include <array>
#include <cstddef>

namespace keytune {

// clang-format off
const char EXTENDED_KEY_NAMES[EXTENDED_KEY_COUNT][LONGEST_KEY_NAME + 1] = {
    "NONE", "UNKN", "UNKN",
    "NONE",  // Ctrl-2, the key that delivers the character code 0
    "UNKN", "UNKN", "UNKN", "UNKN", "UNKN", "UNKN", "UNKN", "UNKN", "UNKN", "UNKN", "UNKN",
    "Shift-TAB",
    "Alt-Q", "Alt-W", "Alt-E", "Alt-R", "Alt-T", "Alt-Y", "Alt-U", "Alt-I", "Alt-O", "Alt-P",
    "UNKN", "UNKN", "UNKN", "UNKN",
    "Alt-A", "Alt-S", "Alt-D", "Alt-F", "Alt-G", "Alt-H", "Alt-J", "Alt-K", "Alt-L",
    "UNKN", "UNKN", "UNKN", "UNKN", "UNKN",
    "Alt-Z", "Alt-X", "Alt-C", "Alt-V", "Alt-B", "Alt-N", "Alt-M",
    "UNKN", "UNKN", "UNKN", "UNKN", "UNKN", "UNKN", "UNKN", "UNKN",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "UNKN", "UNKN",
    "Home", "Up arrow", "Page Up", "UNKN",
    "Left arrow", "UNKN", "Right arrow", "UNKN",
    "End", "Down arrow", "Page Down", "Insert", "Delete",
    "Shift-F1", "Shift-F2", "Shift-F3", "Shift-F4", "Shift-F5",
    "Shift-F6", "Shift-F7", "Shift-F8", "Shift-F9", "Shift-F10",
    "Ctrl-F1", "Ctrl-F2", "Ctrl-F3", "Ctrl-F4", "Ctrl-F5",
    "Ctrl-F6", "Ctrl-F7", "Ctrl-F8", "Ctrl-F9", "Ctrl-F10",
    "Alt-F1", "Alt-F2", "Alt-F3", "Alt-F4", "Alt-F5",
    "Alt-F6", "Alt-F7", "Alt-F8", "Alt-F9", "Alt-F10",
    "Ctrl-PrtScr", "Ctrl-Left arrow", "Ctrl-Right arrow", "Ctrl-End", "Ctrl-Page Down", "Ctrl-Home",
    "Alt-1", "Alt-2", "Alt-3", "Alt-4", "Alt-5", "Alt-6", "Alt-7", "Alt-8", "Alt-9", "Alt-0",
    "Alt-hyphen", "Alt-equals", "Ctrl-Page Up",
};

// Indexed by character code 0-32, with BkSp at 8, Tab at 9, Enter at 13, ESC at 27 and Space at
// 32. The longest name, "Ctrl-A", needs 7 of the 8 bytes including its terminating null.
const char CONTROL_KEY_NAMES[CONTROL_KEY_COUNT][8] = {
    "NONE",   "Ctrl-A", "Ctrl-B", "Ctrl-C", "Ctrl-D", "Ctrl-E", "Ctrl-F", "Ctrl-G",
    "BkSp",   "Tab",    "Ctrl-J", "Ctrl-K", "Ctrl-L", "Enter",  "Ctrl-N", "Ctrl-O",
    "Ctrl-P", "Ctrl-Q", "Ctrl-R", "Ctrl-S", "Ctrl-T", "Ctrl-U", "Ctrl-V", "Ctrl-W",
    "Ctrl-X", "Ctrl-Y", "Ctrl-Z", "ESC",    "UNKN",   "UNKN",   "UNKN",   "UNKN",
    "Space",
};

// clang-format on

namespace {

// Every ordinary key beyond the control keys, as its character between
// quotes; bytes 128-255 stay raw: the screen shows them as their code page
// 437 glyphs.
constexpr std::array<std::array<char, 3>, 256> quoted_characters() {
  // Value-initialised so that the function can run as a constant expression.
  std::array<std::array<char, 3>, 256> quoted{};
  for (std::size_t character = 0; character < quoted.size(); ++character) {
    // Each entry is three chars with no terminating null; code 65 gives the bytes 'A' between
    // quotes.
    quoted[character] = {'\'', static_cast<char>(character), '\''};
  }
  return quoted;
}

// Evaluated at compile time into static storage, so views into it never dangle.
constexpr std::array<std::array<char, 3>, 256> QUOTED_CHARACTERS = quoted_characters();

}  // namespace

// KEY_AFTER599 is answered before its character or scan code is looked at.
std::string_view key_name(KeyCode code) {
  if (code == KEY_AFTER599) return "<AFTER599>";
  // A zero character byte marks an extended key, whose meaning is in the scan code.
  const std::uint8_t character = key_character(code);
  if (character == 0) {
    const std::uint8_t scan = key_scan_code(code);
    // Beyond the table's end lie only keys without a name of their own.
    return scan < EXTENDED_KEY_COUNT ? EXTENDED_KEY_NAMES[scan] : "UNKN";
  }
  // Only codes 1-32 reach here, because 0 has already gone to the extended table.
  if (character < CONTROL_KEY_COUNT) return CONTROL_KEY_NAMES[character];
  const auto& quoted = QUOTED_CHARACTERS[character];
  // The size is given explicitly because the entry has no terminating null: code 97 gives a
  // three-byte view.
  return std::string_view(quoted.data(), quoted.size());
}

// Compares the text of the name, so "NONE" counts as a name. The control codes that map to "UNKN",
// such as 28, return false, as do extended keys that map to it.
bool has_key_name(KeyCode code) { return key_name(code) != "UNKN"; }

}  // namespace keytune
