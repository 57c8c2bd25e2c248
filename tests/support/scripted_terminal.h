#pragma once
// A terminal for tests: keys come from a script, tones and delays are
// recorded on a virtual clock, and the end of the script and a process exit
// become exceptions, so that a test can never hang.
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace keytune::testing {

struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the key script ran out") {}
};

struct ProcessExited : std::runtime_error {
  explicit ProcessExited(int exit_code) : std::runtime_error("process exit"), code(exit_code) {}
  int code;
};

struct SoundEvent {
  enum Kind { TONE_ON, TONE_OFF, DELAY } kind;
  unsigned value;       // frequency in Hz for TONE_ON, milliseconds for DELAY
  unsigned long at_ms;  // virtual time when it happened
  bool operator==(const SoundEvent&) const = default;
};

// A key given by name, as the screens name keys: "Down", "Enter", "F2",
// "Shift-F1", "Ctrl-C", "Alt-I", "Esc", "Space", "Backspace", "Del", a
// single character such as "a", or "#13" for a character code.
KeyCode key_from_name(std::string_view name);

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(unsigned video_mode = 3) : video_mode_(video_mode) {}

  // Queues named keys.
  ScriptedTerminal& press(std::initializer_list<std::string_view> names);
  ScriptedTerminal& press(std::string_view name) { return press({name}); }
  // Queues each byte of the text as a key.
  ScriptedTerminal& type(std::string_view text);
  ScriptedTerminal& key(KeyCode key);
  // Queues named keys that the user typed before the program was ready for
  // them: read as usual, unless the program discards the keys typed ahead
  // first. The keys of the script are typed only when the program waits,
  // so a discard never drops those.
  ScriptedTerminal& typed_ahead(std::initializer_list<std::string_view> names);
  // Queues a check that runs when the program waits for the next key of
  // the script, on the screen as the user then sees it.
  ScriptedTerminal& check(std::function<void()> check);

  std::size_t keys_left() const { return keys_.size(); }
  const std::vector<SoundEvent>& sounds() const { return sounds_; }
  // How many tones began.
  std::size_t tone_count() const;
  unsigned long now_ms() const { return now_ms_; }
  const std::string& standard_output() const { return standard_output_; }
  std::size_t presents() const { return presents_; }
  // How often the program discarded the keys typed ahead, and how many of
  // the script's typed-ahead keys that dropped.
  std::size_t typed_ahead_discards() const { return typed_ahead_discards_; }
  std::size_t typed_ahead_dropped() const { return typed_ahead_dropped_; }
  // What the user saw at the last present.
  const TextMemory& shown() const { return shown_; }
  // What the user saw at each wait for a key, and as each tone began, in order.
  const std::vector<TextMemory>& shown_at_key_waits() const { return shown_at_key_waits_; }
  const std::vector<TextMemory>& shown_at_tones() const { return shown_at_tones_; }

  void present(const TextMemory& cells, int cursor_column, int cursor_row, Display display) override;
  KeyCode wait_key() override;
  void discard_typed_ahead() override;
  void tone_on(unsigned frequency_hz) override;
  void tone_off() override;
  void delay(unsigned milliseconds) override;
  unsigned video_mode() override { return video_mode_; }
  void write_standard_output(std::string_view text) override { standard_output_ += text; }
  [[noreturn]] void exit_process(int code) override { throw ProcessExited(code); }

  int cursor_column = 0;
  int cursor_row = 0;

 private:
  unsigned video_mode_;
  struct ScriptStep {
    KeyCode key;
    std::function<void()> check;  // set for a check, which takes no key
    bool typed_ahead = false;
  };
  std::deque<ScriptStep> keys_;
  std::vector<SoundEvent> sounds_;
  unsigned long now_ms_ = 0;
  std::string standard_output_;
  std::size_t presents_ = 0;
  std::size_t typed_ahead_discards_ = 0;
  std::size_t typed_ahead_dropped_ = 0;
  TextMemory shown_{};
  std::vector<TextMemory> shown_at_key_waits_;
  std::vector<TextMemory> shown_at_tones_;
};

}  // namespace keytune::testing
