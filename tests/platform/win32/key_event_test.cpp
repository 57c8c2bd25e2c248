/*
 * Tests dos_key_of, which turns one console key event into a DOS key code, or none for events that
 * type no key. Each table row becomes a KEY_EVENT_RECORD through event_of, and the result is
 * compared with the expected code as hex text. The second test adds generated events for Alt with
 * letters and digits, Ctrl with letters, and F1 to F10 with each modifier. It then checks that
 * every extended and control key code with a name in key_names comes out of some event.
 */
#include "platform/win32/key_event.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "keys/key_names.h"

namespace keytune {
namespace {

// Short names for the console's control-key state bits keep each table row on one line.
constexpr DWORD SHIFT = SHIFT_PRESSED;
constexpr DWORD CTRL = LEFT_CTRL_PRESSED;
constexpr DWORD RIGHT_CTRL = RIGHT_CTRL_PRESSED;
constexpr DWORD ALT = LEFT_ALT_PRESSED;
constexpr DWORD ALT_GR = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;  // as Windows reports AltGr
constexpr DWORD NUM_LOCK = NUMLOCK_ON;

// One key event as a console host delivers it: the virtual key, the
// scan code of the key, the character it types and the modifiers held.
struct EventCase {
  // Label shown by SCOPED_TRACE when the row fails.
  const char* what;
  WORD virtual_key;
  WORD scan_code;
  wchar_t character;
  DWORD state;
  // Empty when the event must type no key.
  std::optional<KeyCode> expected;
  // false makes the event a release; most rows are presses.
  bool down = true;
};

// The record starts zeroed, so any field a row does not set is zero; the repeat count is always 1.
KEY_EVENT_RECORD event_of(const EventCase& c) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = c.down ? TRUE : FALSE;
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = c.virtual_key;
  event.wVirtualScanCode = c.scan_code;
  event.uChar.UnicodeChar = c.character;
  event.dwControlKeyState = c.state;
  return event;
}

// Marks rows where no key is expected.
constexpr std::optional<KeyCode> NONE = std::nullopt;
// Wraps a scan code as an extended key code, so rows can name scan:: constants.
constexpr KeyCode ext(std::uint8_t scan_code) { return extended_key_code(scan_code); }

// clang-format off
const std::vector<EventCase> CASES = {
    // Characters, as the layout types them.
    {"a", 'A', 0x1E, L'a', 0, KeyCode{'a'}},
    {"Shift-a", 'A', 0x1E, L'A', SHIFT, KeyCode{'A'}},
    {"digit", '7', 0x08, L'7', 0, KeyCode{'7'}},
    {"KeypadDigitWithNumLock", VK_NUMPAD7, 0x47, L'7', NUM_LOCK, KeyCode{'7'}},
    {"Space", VK_SPACE, 0x39, L' ', 0, KEY_SPACE},
    {"e acute in code page 437", 0xDE, 0x1A, L'\u00E9', 0, KeyCode{0x82}},
    {"box glyph in code page 437", 0, 0, L'\u2552', 0, KeyCode{0xD5}},
    {"no code page 437 glyph", 0, 0, L'\u20AC', 0, NONE},
    {"half of a surrogate pair", 0, 0, L'\xD83D', 0, NONE},
    {"AltGr text", 'Q', 0x10, L'@', ALT_GR, KeyCode{'@'}},
    {"Alt and keypad digits, on the release of Alt", VK_MENU, 0x38, L'\u00C7', 0, KeyCode{0x80}, false},
    // Keys that type control codes.
    {"Enter", VK_RETURN, 0x1C, L'\r', 0, KEY_ENTER},
    {"keypad Enter", VK_RETURN, 0x1C, L'\r', ENHANCED_KEY, KEY_ENTER},
    {"Ctrl-Enter", VK_RETURN, 0x1C, L'\n', CTRL, KeyCode{10}},
    {"Tab", VK_TAB, 0x0F, L'\t', 0, KEY_TAB},
    {"Shift-Tab", VK_TAB, 0x0F, L'\t', SHIFT, KEY_SHIFT_TAB},
    {"Ctrl-Tab", VK_TAB, 0x0F, 0, CTRL, NONE},
    {"Backspace", VK_BACK, 0x0E, L'\b', 0, KEY_BACKSPACE},
    {"Ctrl-Backspace types Del", VK_BACK, 0x0E, L'\x7F', CTRL, KEY_BACKSPACE},
    {"Alt-Backspace", VK_BACK, 0x0E, L'\b', ALT, NONE},
    {"Esc", VK_ESCAPE, 0x01, L'\x1B', 0, KEY_ESC},
    {"Esc without its character", VK_ESCAPE, 0x01, 0, 0, KEY_ESC},
    {"Ctrl-A", 'A', 0x1E, L'\x01', CTRL, KeyCode{1}},
    {"Ctrl-C is a key", 'C', 0x2E, L'\x03', CTRL, KEY_CTRL_C},
    {"right Ctrl-C", 'C', 0x2E, L'\x03', RIGHT_CTRL, KEY_CTRL_C},
    {"Ctrl-S", 'S', 0x1F, L'\x13', CTRL, KeyCode{19}},
    {"Ctrl-X", 'X', 0x2D, L'\x18', CTRL, KEY_CTRL_X},
    {"Ctrl-Z", 'Z', 0x2C, L'\x1A', CTRL, KEY_CTRL_Z},
    {"Ctrl-backslash", VK_OEM_5, 0x2B, L'\x1C', CTRL, KeyCode{28}},
    {"Ctrl-2 types code 0", '2', 0x03, 0, CTRL, ext(scan::CTRL_2)},
    {"Ctrl-Shift-2 (Ctrl-@)", '2', 0x03, 0, CTRL | SHIFT, ext(scan::CTRL_2)},
    {"Ctrl-1 has no code", '1', 0x02, 0, CTRL, NONE},
    // The keypad plus with its scan code beside the character.
    {"keypad plus", VK_ADD, 0x4E, L'+', NUM_LOCK, KEY_KEYPAD_PLUS},
    {"plus of the main keys", VK_OEM_PLUS, 0x0D, L'+', SHIFT, KeyCode{'+'}},
    // Function keys, by virtual key whatever the host puts beside it.
    {"F1", VK_F1, 0x3B, 0, 0, KEY_F1},
    {"F10", VK_F10, 0x44, 0, 0, KEY_F10},
    {"Shift-F2", VK_F2, 0x3C, 0, SHIFT, function_key(2, WITH_SHIFT)},
    {"Ctrl-F3", VK_F3, 0x3D, 0, CTRL, function_key(3, WITH_CTRL)},
    {"Alt-F8", VK_F8, 0x42, 0, ALT, function_key(8, WITH_ALT)},
    {"Ctrl-Alt-F8 is Alt-F8", VK_F8, 0x42, 0, CTRL | ALT, function_key(8, WITH_ALT)},
    {"F11 has no code", VK_F11, 0x57, 0, 0, NONE},
    {"F12 has no code", VK_F12, 0x58, 0, 0, NONE},
    // The cursor block, the grey keys and the keypad without Num Lock alike.
    {"Up", VK_UP, 0x48, 0, ENHANCED_KEY, KEY_UP},
    {"keypad Up", VK_UP, 0x48, 0, 0, KEY_UP},
    {"Shift-Down", VK_DOWN, 0x50, 0, SHIFT, KEY_DOWN},
    {"Left", VK_LEFT, 0x4B, 0, 0, KEY_LEFT},
    {"Right", VK_RIGHT, 0x4D, 0, 0, KEY_RIGHT},
    {"Home", VK_HOME, 0x47, 0, 0, KEY_HOME},
    {"End", VK_END, 0x4F, 0, 0, KEY_END},
    {"Page Up", VK_PRIOR, 0x49, 0, 0, KEY_PAGE_UP},
    {"Page Down", VK_NEXT, 0x51, 0, 0, KEY_PAGE_DOWN},
    {"Insert", VK_INSERT, 0x52, 0, 0, KEY_INSERT},
    {"Delete", VK_DELETE, 0x53, 0, 0, KEY_DELETE},
    {"Ctrl-Left", VK_LEFT, 0x4B, 0, CTRL, KEY_CTRL_LEFT},
    {"Ctrl-Right", VK_RIGHT, 0x4D, 0, CTRL, KEY_CTRL_RIGHT},
    {"Ctrl-Home", VK_HOME, 0x47, 0, CTRL, KEY_CTRL_HOME},
    {"Ctrl-End", VK_END, 0x4F, 0, CTRL, KEY_CTRL_END},
    {"Ctrl-Page Up", VK_PRIOR, 0x49, 0, CTRL, KEY_CTRL_PAGE_UP},
    {"Ctrl-Page Down", VK_NEXT, 0x51, 0, CTRL, KEY_CTRL_PAGE_DOWN},
    {"Ctrl-Up has no code", VK_UP, 0x48, 0, CTRL, NONE},
    {"Alt-Left has no code", VK_LEFT, 0x4B, 0, ALT, NONE},
    {"keypad 5 without Num Lock", VK_CLEAR, 0x4C, 0, 0, NONE},
    {"Ctrl-Print Screen, on its release", VK_SNAPSHOT, 0x37, 0, CTRL, ext(scan::CTRL_PRINT_SCREEN), false},
    {"Print Screen alone", VK_SNAPSHOT, 0x37, 0, 0, NONE, false},
    // Alt with letters and digits, named by the key.
    {"Alt-X", 'X', 0x2D, L'x', ALT, alt_key('X')},
    {"Alt-Shift-X", 'X', 0x2D, L'X', ALT | SHIFT, alt_key('X')},
    {"Alt-X on a layout of other letters", 'X', 0x2D, L'\u0447', ALT, alt_key('X')},
    {"Alt-X without its character", 'X', 0x2D, 0, ALT, alt_key('X')},
    {"Ctrl-Alt-X", 'X', 0x2D, 0, CTRL | ALT, alt_key('X')},
    {"Alt-1", '1', 0x02, L'1', ALT, ext(scan::ALT_1)},
    {"Alt-0", '0', 0x0B, L'0', ALT, ext(scan::ALT_1 + 9)},
    {"Alt-hyphen", VK_OEM_MINUS, 0x0C, L'-', ALT, ext(scan::ALT_HYPHEN)},
    {"Alt-equals", VK_OEM_PLUS, 0x0D, L'=', ALT, ext(scan::ALT_EQUALS)},
    {"Alt-comma has no code", VK_OEM_COMMA, 0x33, L',', ALT, NONE},
    {"Alt-Enter has no code", VK_RETURN, 0x1C, L'\r', ALT, NONE},
    {"Alt with keypad digits types nothing yet", VK_NUMPAD1, 0x4F, 0, ALT | NUM_LOCK, NONE},
    // What is no key press of its own.
    {"release of a", 'A', 0x1E, L'a', 0, NONE, false},
    {"release of Alt alone", VK_MENU, 0x38, 0, 0, NONE, false},
    {"Shift alone", VK_SHIFT, 0x2A, 0, SHIFT, NONE},
    {"Ctrl alone", VK_CONTROL, 0x1D, 0, CTRL, NONE},
    {"Alt alone", VK_MENU, 0x38, 0, ALT, NONE},
    {"Caps Lock", VK_CAPITAL, 0x3A, 0, CAPSLOCK_ON, NONE},
    {"Windows key", VK_LWIN, 0x5B, 0, 0, NONE},
};
// clang-format on

std::string describe(const std::optional<KeyCode>& key) {
  // Four hex digits make a mismatch readable, for example 0x82 prints as "0x0082". The "no key"
  // text keeps an absent key distinct from any code, including zero.
  if (!key) return "no key";
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", *key);
  return text;
}

// Names the failing row, since every row shares one assertion.
TEST(KeyEventTest, EveryEventGivesItsDosKeyOrNone) {
  for (const EventCase& each : CASES) {
    SCOPED_TRACE(each.what);
    EXPECT_EQ(describe(dos_key_of(event_of(each))), describe(each.expected));
  }
}

// Every key that the key names table names can be typed on Windows: the
// extended keys by scan code, and the control keys by character code.
TEST(KeyEventTest, EveryNamedKeyCanBeTyped) {
  // Starts from the table's expected codes, which the first test checks are really produced.
  std::set<KeyCode> typed;
  for (const EventCase& each : CASES) {
    if (each.expected) typed.insert(*each.expected);
  }
  // A letter's or digit's virtual key equals its upper-case ASCII code, so Alt with no character
  // and no scan code must still give alt_key of that key.
  for (const char letter : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
    EventCase alt{"Alt", static_cast<WORD>(letter), 0, 0, ALT, alt_key(letter)};
    // A miss inserts KEY_NONE instead of nothing, which the name checks below never look for.
    typed.insert(dos_key_of(event_of(alt)).value_or(KEY_NONE));
    // Digits sort before 'A' in ASCII, so this picks the letters only.
    const bool is_letter = letter >= 'A';
    if (is_letter) {
      // Ctrl with a letter types its control code, letter - 'A' + 1; for example, 'C' gives 3.
      const wchar_t control = static_cast<wchar_t>(letter - 'A' + 1);
      typed.insert(dos_key_of(event_of({"Ctrl", static_cast<WORD>(letter), 0, control, CTRL, {}})).value_or(KEY_NONE));
    }
  }
  for (int number = 1; number <= 10; ++number) {
    for (const DWORD modifiers : {DWORD{0}, SHIFT, CTRL, ALT}) {
      // Function key virtual keys are consecutive, so number 10 gives VK_F10.
      const WORD virtual_key = static_cast<WORD>(VK_F1 + number - 1);
      typed.insert(dos_key_of(event_of({"F", virtual_key, 0, 0, modifiers, {}})).value_or(KEY_NONE));
    }
  }
  // Scan code 0 is not tried. Codes without a name, or named "NONE", are skipped, and each
  // remaining one must have been produced by some event.
  for (int scan_code = 1; scan_code < EXTENDED_KEY_COUNT; ++scan_code) {
    const KeyCode code = extended_key_code(static_cast<std::uint8_t>(scan_code));
    if (!has_key_name(code) || std::string(key_name(code)) == "NONE") continue;
    EXPECT_TRUE(typed.contains(code)) << key_name(code);
  }
  // Control code 0 is not tried; each named code from 1 up to below CONTROL_KEY_COUNT must have
  // been typed.
  for (int character = 1; character < CONTROL_KEY_COUNT; ++character) {
    const KeyCode code = static_cast<KeyCode>(character);
    if (!has_key_name(code)) continue;
    EXPECT_TRUE(typed.contains(code)) << key_name(code);
  }
}

}  // namespace
}  // namespace keytune
