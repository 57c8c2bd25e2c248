/*
 * Maps a PC key and the modifiers held with it to a DOS key code: the function keys go through
 * function_key, the rest through a table with one column per modifier.
 */
#include "platform/pc_keys.h"

#include <algorithm>
#include <iterator>

namespace keytune {
namespace {

// The PC code of each cursor-block key by modifier; 0 where the PC keyboard
// has no code for the combination.
struct KeyCodes {
  PcKey key;
  KeyCode plain, shift, ctrl, alt;
};
constexpr KeyCodes CURSOR_KEY_CODES[] = {
    {PcKey::Up, KEY_UP, KEY_UP, 0, 0},
    {PcKey::Down, KEY_DOWN, KEY_DOWN, 0, 0},
    {PcKey::Right, KEY_RIGHT, KEY_RIGHT, KEY_CTRL_RIGHT, 0},
    {PcKey::Left, KEY_LEFT, KEY_LEFT, KEY_CTRL_LEFT, 0},
    {PcKey::Home, KEY_HOME, KEY_HOME, KEY_CTRL_HOME, 0},
    {PcKey::End, KEY_END, KEY_END, KEY_CTRL_END, 0},
    {PcKey::Insert, KEY_INSERT, KEY_INSERT, 0, 0},
    {PcKey::Delete, KEY_DELETE, KEY_DELETE, 0, 0},
    {PcKey::PageUp, KEY_PAGE_UP, KEY_PAGE_UP, KEY_CTRL_PAGE_UP, 0},
    {PcKey::PageDown, KEY_PAGE_DOWN, KEY_PAGE_DOWN, KEY_CTRL_PAGE_DOWN, 0},
    {PcKey::Tab, KEY_TAB, KEY_SHIFT_TAB, 0, 0},
};

}  // namespace

std::optional<KeyCode> pc_key_code(PcKey key, KeyModifiers modifiers) {
  // F1-F10 are enumerators 0-9, so F3 becomes function key 3.
  if (key <= PcKey::F10) return function_key(static_cast<int>(key) + 1, modifiers);
  // Every key after F10 has a row in the table, so row never reaches the end.
  const auto row = std::find_if(std::begin(CURSOR_KEY_CODES), std::end(CURSOR_KEY_CODES),
                                [key](const KeyCodes& codes) { return codes.key == key; });
  KeyCode code = row->plain;
  // Alt is checked before Ctrl and Shift: Ctrl+Alt+Right takes the Alt column, which holds 0.
  if (modifiers.alt) {
    code = row->alt;
  } else if (modifiers.ctrl) {
    code = row->ctrl;
  } else if (modifiers.shift) {
    code = row->shift;
  }
  // A 0 in the chosen column, as for Ctrl+Up, gives none.
  if (code == 0) return std::nullopt;
  return code;
}

}  // namespace keytune
