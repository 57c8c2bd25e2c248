#pragma once
// The small window in which the user presses a key for a value: two lines
// that say what to press, the value held now after "Key: ", and the new
// value shown for a moment before the window goes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "keys/key_code.h"

namespace keytune {

struct KeyCaptureWindow {
  std::int16_t x;  // the frame's left column; the window's top is row 3
  std::int16_t width;
  std::string_view first_line;
  std::string_view second_line;
  // The new value's text is padded to this, to erase the longest text
  // shown before.
  std::size_t shown_width;
};

// What a pressed key makes of the value: the value to store and its text.
struct CapturedValue {
  std::uint16_t value;
  std::string text;
};

// Opens the window with the current value's text and reads one key, which
// `interpret` turns into the new value, or into none to leave the value as
// it is (the window then closes at once). Returns the new value.
std::optional<std::uint16_t> capture_in_window(const KeyCaptureWindow& window, std::string_view current_text,
                                               const std::function<std::optional<CapturedValue>(KeyCode)>& interpret);

}  // namespace keytune
