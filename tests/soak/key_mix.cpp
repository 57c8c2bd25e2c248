#include "soak/key_mix.h"

#include <iterator>
#include <string>
#include <string_view>

#include "keys/key_code.h"
#include "keys/key_names.h"

namespace keytune::soak {
namespace {

// Relative weights: single keys first, then the runs and the typed texts below.
struct Weighted {
  int weight;
  KeyCode key;
};

constexpr Weighted COMMON_KEYS[] = {
    {170, KEY_DOWN},  {140, KEY_ENTER}, {50, KEY_UP},        {30, KEY_RIGHT},  {25, KEY_LEFT},
    {15, KEY_HOME},   {15, KEY_END},    {10, KEY_SPACE},     {8, KEY_F2},      {20, KEY_F10},
    {20, KEY_INSERT}, {15, KEY_DELETE}, {10, KEY_BACKSPACE}, {20, KEY_CTRL_C}, {15, KEY_CTRL_X},
    {20, KEY_CTRL_Z}, {20, 'y'},        {15, 'n'},           {8, 'Y'},         {5, 'N'},
    {12, '-'},        {10, '.'},        {8, KEY_PAGE_DOWN},  {5, KEY_PAGE_UP},
};
constexpr int ESC_RUN_WEIGHT = 45;    // 1-3 Esc
constexpr int ENTER_RUN_WEIGHT = 20;  // 1-4 Enter
constexpr int UP_RUN_WEIGHT = 10;     // up to 20 Up, back to the top of a scrolled list
constexpr int MORSE_WEIGHT = 20;      // dots and dashes, as a new CW-character
constexpr int DIGITS_WEIGHT = 60;     // a number, as the entries take them
constexpr int LETTER_WEIGHT = 30;     // a letter or a short word
constexpr int ORDINARY_WEIGHT = 25;   // any character code 1-255
constexpr int EXTENDED_WEIGHT = 25;   // any extended key, named or not

int common_weight() {
  int total = 0;
  for (const Weighted& entry : COMMON_KEYS) total += entry.weight;
  return total;
}

}  // namespace

KeyCode KeyMix::any_extended_key() {
  // Mostly keys a PC keyboard has; now and then a scan code none has.
  if (pick(0, 9) == 0) return extended_key_code(static_cast<std::uint8_t>(pick(1, 255)));
  for (;;) {
    const int scan_code = pick(1, EXTENDED_KEY_COUNT - 1);
    const KeyCode key = extended_key_code(static_cast<std::uint8_t>(scan_code));
    if (has_key_name(key)) return key;
  }
}

// The name of a file the folders may hold, in either case, and Enter.
void KeyMix::type_file_name() {
  static constexpr std::string_view NAMES[] = {"ct", "CT.TGM", "usercfg", "rand0", "P1", "short", "link", "dead"};
  for (const char letter : NAMES[pick(0, std::size(NAMES) - 1)]) queued_.push_back(static_cast<KeyCode>(letter));
  queued_.push_back(KEY_ENTER);
}

void KeyMix::queue_run(KeyCode key, int longest) {
  for (int count = pick(1, longest); count > 0; --count) queued_.push_back(key);
}

KeyCode KeyMix::next(bool naming_a_file) {
  // Half the names typed for a new program's file are taken, to be saved over.
  if (naming_a_file && queued_.empty() && pick(0, 1) == 0) type_file_name();
  if (queued_.empty()) {
    static const int COMMON = common_weight();
    static constexpr int RUNS_AND_TEXTS = ESC_RUN_WEIGHT + ENTER_RUN_WEIGHT + UP_RUN_WEIGHT + MORSE_WEIGHT +
                                          DIGITS_WEIGHT + LETTER_WEIGHT + ORDINARY_WEIGHT + EXTENDED_WEIGHT;
    int choice = pick(0, COMMON + RUNS_AND_TEXTS - 1);
    for (const Weighted& entry : COMMON_KEYS) {
      if (choice < entry.weight) return entry.key;
      choice -= entry.weight;
    }
    if ((choice -= ESC_RUN_WEIGHT) < 0) {
      queue_run(KEY_ESC, 3);
    } else if ((choice -= ENTER_RUN_WEIGHT) < 0) {
      queue_run(KEY_ENTER, 4);
    } else if ((choice -= UP_RUN_WEIGHT) < 0) {
      queue_run(KEY_UP, 20);
    } else if ((choice -= MORSE_WEIGHT) < 0) {
      // Now and then dots only, which a long code may not be.
      const bool dots_only = pick(0, 3) == 0;
      for (int count = pick(1, 16); count > 0; --count) queued_.push_back(!dots_only && pick(0, 2) == 0 ? '-' : '.');
      queued_.push_back(KEY_ENTER);
    } else if ((choice -= DIGITS_WEIGHT) < 0) {
      // Numbers near the ranges the entries check, and some far beyond.
      static constexpr int NUMBERS[] = {0, 3, 4, 7, 12, 15, 16, 27, 28, 32, 33, 50, 51, 210, 255, 10027, 10028, 99999};
      const int number = pick(0, 3) == 0 ? pick(0, 400) : NUMBERS[pick(0, std::size(NUMBERS) - 1)];
      for (const char digit : std::to_string(number)) queued_.push_back(static_cast<KeyCode>(digit));
      if (pick(0, 1) == 0) queued_.push_back(KEY_ENTER);
    } else if ((choice -= LETTER_WEIGHT) < 0) {
      for (int count = pick(1, 6); count > 0; --count) queued_.push_back(static_cast<KeyCode>(pick('a', 'z')));
    } else if ((choice -= ORDINARY_WEIGHT) < 0) {
      return static_cast<KeyCode>(pick(1, 255));
    } else {
      return any_extended_key();
    }
  }
  const KeyCode key = queued_.front();
  queued_.pop_front();
  return key;
}

}  // namespace keytune::soak
