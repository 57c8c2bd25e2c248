#include "editors/key_sequence.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "editors/sequence_length.h"
#include "keys/key_names.h"
#include "tui/message_box.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune {
namespace {

constexpr std::int16_t WINDOW_X = 3;
constexpr std::int16_t WINDOW_Y = 3;
constexpr std::int16_t WINDOW_WIDTH = 72;
constexpr std::int16_t WINDOW_HEIGHT = 13;
constexpr std::int16_t CURRENT_ROW = 3;
constexpr std::int16_t NEW_ROW = 8;
constexpr std::string_view CURRENT_LABEL = "Current sequence: ";
constexpr std::string_view NEW_LABEL = "New sequence: ";
constexpr int WRAP_COLUMN = 70;
// A wrapped row starts with a blank, under the labels' first letter.
constexpr int CONTINUATION_COLUMN = 1;

// A key's name and the comma after it.
std::string key_text(KeyCode key, bool more) {
  std::string text(key_name(key));
  if (more) text += ',';
  return text;
}

struct Position {
  int column;
  int row;
};

struct ShownKey {
  int length;  // of the name and its comma
  bool more;
};

// Whether the keys, shown spaced from `start` by sequence_show_key's rule,
// stay on the rows up to last_row.
bool fits_spaced(Position start, std::span<const ShownKey> keys, int last_row) {
  Position at = start;
  for (const ShownKey& key : keys) {
    if (at.column + key.length > WRAP_COLUMN) at = {CONTINUATION_COLUMN, at.row + 1};
    if (at.row > last_row) return false;
    at.column += key.length + (key.more ? 1 : 0);
  }
  return true;
}

// The stored keys: up to the first 0 or the end of the array.
std::size_t stored_count(std::span<const le_u16> keys) {
  std::size_t count = 0;
  while (count < keys.size() && keys[count] != KEY_NONE) ++count;
  return count;
}

// The current sequence has the rows down to the one above "New sequence: ";
// fifteen of the longest names need the compact form to stay there.
void show_current_sequence(std::span<const le_u16> keys) {
  screen_print(1, CURRENT_ROW, CURRENT_LABEL);
  const std::size_t count = stored_count(keys);
  std::array<ShownKey, SEQUENCE_MAX_KEYS> shown{};
  for (std::size_t i = 0; i < count; ++i) {
    const bool more = i + 1 < count;
    shown[i] = {static_cast<int>(key_text(keys[i], more).size()), more};
  }
  const Position start{tui_state.screen.print_column, CURRENT_ROW};
  const SequenceForm form =
      fits_spaced(start, std::span(shown).first(count), NEW_ROW - 1) ? SequenceForm::SPACED : SequenceForm::COMPACT;
  for (std::size_t i = 0; i < count; ++i) sequence_show_key(keys[i], shown[i].more, form);
}

// Every recorded key is shown with a comma after it. The form is chosen
// before the first key, so that the longest names the capacity allows stay
// inside the window.
SequenceForm new_sequence_form(std::size_t capacity) {
  const Position start{1 + static_cast<int>(NEW_LABEL.size()), NEW_ROW};
  std::array<ShownKey, SEQUENCE_MAX_KEYS> longest{};
  longest.fill({LONGEST_KEY_NAME + 1, true});
  return fits_spaced(start, std::span(longest).first(capacity), WINDOW_HEIGHT - 1) ? SequenceForm::SPACED
                                                                                   : SequenceForm::COMPACT;
}

}  // namespace

void sequence_show_key(KeyCode key, bool more, SequenceForm form) {
  const std::string text = key_text(key, more);
  const int length = static_cast<int>(text.size());
  if (tui_state.screen.print_column + length > WRAP_COLUMN) {
    screen_print(KEEP, KEEP, "\n " + text);
  } else {
    screen_print(KEEP, KEEP, text);
  }
  if (more && form == SequenceForm::SPACED) screen_print(KEEP, KEEP, " ");
}

bool enter_key_sequence(After599 after599, std::span<le_u16> keys) {
  const std::size_t capacity = std::min(keys.size(), SEQUENCE_MAX_KEYS);
  keys = keys.first(capacity);

  window_open(WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT, nullptr, WindowStyle::NORMAL);
  if (after599 == After599::OFFERED) {
    screen_print(1, 0, "Enter the keys forming the sequence (hit Ctrl-C to cancel, Ctrl-X to");
    screen_print(1, 1, "end sequence or Ctrl-Z to insert the exchange-after-599)");
  } else {
    screen_print(1, 0, "Enter the keys forming the sequence");
    screen_print(1, 1, "(hit Ctrl-C to cancel, Ctrl-X to end sequence)");
  }
  show_current_sequence(keys);
  screen_print(1, NEW_ROW, NEW_LABEL);

  const SequenceForm form = new_sequence_form(capacity);
  std::array<KeyCode, SEQUENCE_MAX_KEYS> recorded{};
  std::size_t count = 0;
  bool ended_early = false;
  while (count < capacity) {
    KeyCode key = read_key();
    if (key == KEY_CTRL_C) {
      window_close();
      return false;
    }
    if (key == KEY_CTRL_X) {
      ended_early = true;
      break;
    }
    if (key == KEY_CTRL_Z && after599 == After599::OFFERED) key = KEY_AFTER599;
    recorded[count++] = key;
    sequence_show_key(key, true, form);
  }
  window_close();

  for (std::size_t i = 0; i < count; ++i) keys[i] = recorded[i];
  if (ended_early) keys[count] = KEY_NONE;

  if (sequence_typed_length(keys) > SEQUENCE_MAX_TYPED_LENGTH) {
    warning_box(
        "The length of the entered sequence exceeds\n"
        " 15 characters after the send-after-599 string\n"
        " has been substituted!");
  }
  return true;
}

}  // namespace keytune
