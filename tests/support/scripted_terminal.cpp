#include "support/scripted_terminal.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

namespace keytune::testing {
namespace {

const std::map<std::string, BiosKey, std::less<>>& named_keys() {
  static const std::map<std::string, BiosKey, std::less<>> keys = [] {
    std::map<std::string, BiosKey, std::less<>> k = {
        {"Enter", 13},
        {"Esc", 27},
        {"Tab", 9},
        {"Backspace", 8},
        {"Space", ' '},
        {"Shift-Tab", extended_key(scan::SHIFT_TAB)},
        {"Up", extended_key(scan::UP)},
        {"Down", extended_key(scan::DOWN)},
        {"Left", extended_key(scan::LEFT)},
        {"Right", extended_key(scan::RIGHT)},
        {"Home", extended_key(scan::HOME)},
        {"End", extended_key(scan::END)},
        {"PgUp", extended_key(scan::PAGE_UP)},
        {"PgDn", extended_key(scan::PAGE_DOWN)},
        {"Ins", extended_key(scan::INSERT)},
        {"Del", extended_key(scan::DELETE)},
        {"Ctrl-Left", extended_key(scan::CTRL_LEFT)},
        {"Ctrl-Right", extended_key(scan::CTRL_RIGHT)},
        {"Ctrl-Home", extended_key(scan::CTRL_HOME)},
        {"Ctrl-End", extended_key(scan::CTRL_END)},
        {"Ctrl-PgUp", extended_key(scan::CTRL_PAGE_UP)},
        {"Ctrl-PgDn", extended_key(scan::CTRL_PAGE_DOWN)},
        {"Ctrl-2", extended_key(scan::CTRL_2)},
    };
    for (int n = 1; n <= 10; ++n) {
      const std::string f = "F" + std::to_string(n);
      k[f] = function_key(n);
      k["Shift-" + f] = function_key(n, {.shift = true});
      k["Ctrl-" + f] = function_key(n, {.ctrl = true});
      k["Alt-" + f] = function_key(n, {.alt = true});
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      k[std::string("Ctrl-") + letter] = static_cast<BiosKey>(letter - 'A' + 1);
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

BiosKey key_from_name(std::string_view name) {
  if (name.size() == 1) return static_cast<unsigned char>(name[0]);
  if (name.size() > 1 && name[0] == '#') {
    unsigned code = 0;
    std::from_chars(name.data() + 1, name.data() + name.size(), code);
    return static_cast<BiosKey>(code);
  }
  const auto found = named_keys().find(name);
  if (found == named_keys().end()) throw std::invalid_argument("unknown key name: " + std::string(name));
  return found->second;
}

ScriptedTerminal& ScriptedTerminal::press(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) keys_.push_back({key_from_name(name), {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
  for (char c : text) keys_.push_back({static_cast<unsigned char>(c), {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::key(BiosKey key) {
  keys_.push_back({key, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::check(std::function<void()> check) {
  keys_.push_back({0, std::move(check)});
  return *this;
}

void ScriptedTerminal::present(const TextMemory& cells, int column, int row, Display) {
  shown_ = cells;
  cursor_column = column;
  cursor_row = row;
  ++presents_;
}

BiosKey ScriptedTerminal::wait_key() {
  shown_at_key_waits_.push_back(shown_);
  while (!keys_.empty() && keys_.front().check) {
    const std::function<void()> check = std::move(keys_.front().check);
    keys_.pop_front();
    check();
  }
  if (keys_.empty()) throw ScriptEnded();
  const BiosKey key = keys_.front().key;
  keys_.pop_front();
  return key;
}

std::size_t ScriptedTerminal::tone_count() const {
  return static_cast<std::size_t>(
      std::count_if(sounds_.begin(), sounds_.end(), [](const SoundEvent& e) { return e.kind == SoundEvent::TONE_ON; }));
}

void ScriptedTerminal::tone_on(unsigned frequency_hz) {
  shown_at_tones_.push_back(shown_);
  sounds_.push_back({SoundEvent::TONE_ON, frequency_hz, now_ms_});
}

void ScriptedTerminal::tone_off() { sounds_.push_back({SoundEvent::TONE_OFF, 0, now_ms_}); }

void ScriptedTerminal::delay(unsigned milliseconds) {
  sounds_.push_back({SoundEvent::DELAY, milliseconds, now_ms_});
  now_ms_ += milliseconds;
}

}  // namespace keytune::testing
