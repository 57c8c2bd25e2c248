/*
 * Plays a queue of script steps to the program through the Terminal interface. Each step is a key,
 * a key typed ahead or a check. wait_key snapshots the frame last presented, runs any checks that
 * come first and hands out the next key. An empty queue throws, so a program that waits for more
 * keys ends the test instead of hanging. Tones and delays go to a list stamped with a virtual
 * clock that only delay advances.
 */
#include "support/scripted_terminal.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

namespace keytune::testing {
namespace {

const std::map<std::string, KeyCode, std::less<>>& named_keys() {
  // The map is built once, on first use; std::less<> lets find take a string_view without building
  // a string.
  static const std::map<std::string, KeyCode, std::less<>> keys = [] {
    std::map<std::string, KeyCode, std::less<>> k = {
        {"Enter", KEY_ENTER},
        {"Esc", KEY_ESC},
        {"Tab", KEY_TAB},
        {"Backspace", KEY_BACKSPACE},
        {"Space", KEY_SPACE},
        {"Shift-Tab", KEY_SHIFT_TAB},
        {"Up", KEY_UP},
        {"Down", KEY_DOWN},
        {"Left", KEY_LEFT},
        {"Right", KEY_RIGHT},
        {"Home", KEY_HOME},
        {"End", KEY_END},
        {"PgUp", KEY_PAGE_UP},
        {"PgDn", KEY_PAGE_DOWN},
        {"Ins", KEY_INSERT},
        {"Del", KEY_DELETE},
        {"Ctrl-Left", KEY_CTRL_LEFT},
        {"Ctrl-Right", KEY_CTRL_RIGHT},
        {"Ctrl-Home", KEY_CTRL_HOME},
        {"Ctrl-End", KEY_CTRL_END},
        {"Ctrl-PgUp", KEY_CTRL_PAGE_UP},
        {"Ctrl-PgDn", KEY_CTRL_PAGE_DOWN},
        {"Ctrl-2", extended_key_code(scan::CTRL_2)},
    };
    for (int n = 1; n <= 10; ++n) {
      const std::string f = "F" + std::to_string(n);
      k[f] = function_key(n);
      k["Shift-" + f] = function_key(n, WITH_SHIFT);
      k["Ctrl-" + f] = function_key(n, WITH_CTRL);
      k["Alt-" + f] = function_key(n, WITH_ALT);
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      // Ctrl with a letter is the letter's control code, A as 1 through Z as 26, so Ctrl-C is 3.
      k[std::string("Ctrl-") + letter] = static_cast<KeyCode>(letter - 'A' + 1);
      k[std::string("Alt-") + letter] = *alt_key(letter);
    }
    for (char digit = '0'; digit <= '9'; ++digit) k[std::string("Alt-") + digit] = *alt_key(digit);
    k["Alt-hyphen"] = *alt_key('-');
    k["Alt-equals"] = *alt_key('=');
    return k;
  }();
  return keys;
}

}  // namespace

KeyCode key_from_name(std::string_view name) {
  // Any single character is its own byte, so a lone "#" is the character itself and not a code.
  if (name.size() == 1) return static_cast<unsigned char>(name[0]);
  if (name.size() > 1 && name[0] == '#') {
    unsigned code = 0;
    // A code that does not parse leaves code at 0, so "#x" gives key 0.
    std::from_chars(name.data() + 1, name.data() + name.size(), code);
    return static_cast<KeyCode>(code);
  }
  const auto found = named_keys().find(name);
  // A misspelt name fails the test loudly instead of sending some other key.
  if (found == named_keys().end()) throw std::invalid_argument("unknown key name: " + std::string(name));
  return found->second;
}

ScriptedTerminal& ScriptedTerminal::press(std::initializer_list<std::string_view> names) {
  // Every step queued here has an empty check, so wait_key treats it as a key.
  for (std::string_view name : names) keys_.push_back({key_from_name(name), {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
  for (char c : text) keys_.push_back({static_cast<unsigned char>(c), {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::key(KeyCode key) {
  keys_.push_back({key, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::typed_ahead(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) keys_.push_back({key_from_name(name), {}, true});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::check(std::function<void()> check) {
  // Key 0 is never returned: the set check marks the step, and wait_key runs it instead.
  keys_.push_back({0, std::move(check)});
  return *this;
}

// The whole frame is copied, so later changes to the text memory do not alter what the user was
// shown.
void ScriptedTerminal::present(const TextMemory& cells, int column, int row, Display) {
  shown_ = cells;
  cursor_column = column;
  cursor_row = row;
  ++presents_;
}

KeyCode ScriptedTerminal::wait_key() {
  // The snapshot is taken before the checks run, once per call, whether or not a key follows.
  shown_at_key_waits_.push_back(shown_);
  while (!keys_.empty() && keys_.front().check) {
    // The check is moved out and its step popped before it runs, so a check that queues further
    // steps does not disturb the deque entry being used.
    const std::function<void()> check = std::move(keys_.front().check);
    keys_.pop_front();
    check();
  }
  // Reached when only checks were left, or nothing at all.
  if (keys_.empty()) throw ScriptEnded();
  const KeyCode key = keys_.front().key;
  keys_.pop_front();
  return key;
}

void ScriptedTerminal::discard_typed_ahead() {
  ++typed_ahead_discards_;
  // Only the typed-ahead steps at the front are dropped: a script key or check in front of them
  // keeps later typed-ahead keys queued. A discard counts even when it drops nothing.
  while (!keys_.empty() && keys_.front().typed_ahead) {
    keys_.pop_front();
    ++typed_ahead_dropped_;
  }
}

std::size_t ScriptedTerminal::tone_count() const {
  return static_cast<std::size_t>(
      std::count_if(sounds_.begin(), sounds_.end(), [](const SoundEvent& e) { return e.kind == SoundEvent::TONE_ON; }));
}

void ScriptedTerminal::tone_on(unsigned frequency_hz) {
  shown_at_tones_.push_back(shown_);
  // The frame is saved before the event, so tests can see what was on screen as each tone began.
  sounds_.push_back({SoundEvent::TONE_ON, frequency_hz, now_ms_});
}

void ScriptedTerminal::tone_off() { sounds_.push_back({SoundEvent::TONE_OFF, 0, now_ms_}); }

void ScriptedTerminal::delay(unsigned milliseconds) {
  // The event is stamped with its start and the clock then moves on; delay(50) at 100 ms records
  // 100 and leaves the clock at 150.
  sounds_.push_back({SoundEvent::DELAY, milliseconds, now_ms_});
  now_ms_ += milliseconds;
}

}  // namespace keytune::testing
