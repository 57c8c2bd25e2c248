#include "platform/win32/key_event.h"

#include <algorithm>
#include <iterator>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace keytune {
namespace {

// The keys named by their virtual key alone, whatever they type.
struct VirtualKey {
  WORD virtual_key;
  PcKey key;
};
// clang-format off
constexpr VirtualKey PC_KEYS[] = {
    {VK_F1, PcKey::F1},         {VK_F2, PcKey::F2},     {VK_F3, PcKey::F3},       {VK_F4, PcKey::F4},
    {VK_F5, PcKey::F5},         {VK_F6, PcKey::F6},     {VK_F7, PcKey::F7},       {VK_F8, PcKey::F8},
    {VK_F9, PcKey::F9},         {VK_F10, PcKey::F10},   {VK_UP, PcKey::Up},       {VK_DOWN, PcKey::Down},
    {VK_RIGHT, PcKey::Right},   {VK_LEFT, PcKey::Left}, {VK_HOME, PcKey::Home},   {VK_END, PcKey::End},
    {VK_INSERT, PcKey::Insert}, {VK_DELETE, PcKey::Delete}, {VK_PRIOR, PcKey::PageUp}, {VK_NEXT, PcKey::PageDown},
    {VK_TAB, PcKey::Tab},
};
// clang-format on

KeyModifiers modifiers_of(DWORD state) {
  return {.shift = (state & SHIFT_PRESSED) != 0,
          .alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0,
          .ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0};
}

// A typed character as the code page 437 byte that shows it; control
// codes come only from control keys, and Del (which some keys type) is
// the Backspace of a terminal.
std::optional<KeyCode> character_key(wchar_t character) {
  if (character < 0x20) return static_cast<KeyCode>(character);
  if (character == 0x7F) return KEY_BACKSPACE;
  const auto byte = unicode_to_cp437(static_cast<char32_t>(character));
  if (!byte || *byte < 0x20) return std::nullopt;
  return static_cast<KeyCode>(*byte);
}

// Alt with a letter or digit key, named by the key whatever the keyboard
// layout types with it, or with the keys that type '-' and '='.
std::optional<KeyCode> alt_combination(WORD virtual_key, wchar_t character) {
  if ((virtual_key >= 'A' && virtual_key <= 'Z') || (virtual_key >= '0' && virtual_key <= '9')) {
    return alt_key(static_cast<char>(virtual_key));
  }
  if (character == L'-' || character == L'=') return alt_key(static_cast<char>(character));
  return std::nullopt;
}

}  // namespace

std::optional<KeyCode> dos_key_of(const KEY_EVENT_RECORD& event) {
  const wchar_t character = event.uChar.UnicodeChar;
  // Alt held while digits are typed on the keypad composes a character,
  // which comes with the release of Alt.
  // Print Screen reaches programs only as a release, as Windows takes the
  // press for itself.
  if (!event.bKeyDown) {
    if (event.wVirtualKeyCode == VK_MENU && character != 0) return character_key(character);
    if (event.wVirtualKeyCode == VK_SNAPSHOT && modifiers_of(event.dwControlKeyState).ctrl) {
      return extended_key_code(scan::CTRL_PRINT_SCREEN);
    }
    return std::nullopt;
  }
  const WORD virtual_key = event.wVirtualKeyCode;
  const KeyModifiers modifiers = modifiers_of(event.dwControlKeyState);
  const auto pc_key = std::find_if(std::begin(PC_KEYS), std::end(PC_KEYS),
                                   [virtual_key](const VirtualKey& entry) { return entry.virtual_key == virtual_key; });
  if (pc_key != std::end(PC_KEYS)) return pc_key_code(pc_key->key, modifiers);
  // Some console hosts report Esc without its character.
  if (virtual_key == VK_ESCAPE) return KEY_ESC;
  // Ctrl-Backspace types Del in the console; a terminal's Backspace does too.
  if (virtual_key == VK_BACK) return modifiers.alt ? std::nullopt : std::optional<KeyCode>(KEY_BACKSPACE);
  // AltGr is Ctrl and Alt together; what it types is text.
  const bool alt_gr = modifiers.alt && modifiers.ctrl && character != 0;
  if (modifiers.alt && !alt_gr) return alt_combination(virtual_key, character);
  if (virtual_key == VK_ADD && character == L'+') return KEY_KEYPAD_PLUS;
  if (character != 0) return character_key(character);
  // Ctrl-2 (Ctrl-@) types the character code 0, which DOS reports as an
  // extended key of its own.
  if (modifiers.ctrl && (virtual_key == '2' || virtual_key == VK_SPACE)) return extended_key_code(scan::CTRL_2);
  return std::nullopt;
}

}  // namespace keytune
