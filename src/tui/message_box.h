#pragma once
// The program's complete little dialogs: an error or a warning that waits
// for any key, and a question answered with one key.
#include <cstdint>

namespace keytune {

// confirm_box modes: the low bits choose the default answer, bit 7 lets Esc cancel.
inline constexpr std::uint16_t CONFIRM_DEFAULT_NO = 0x00;
inline constexpr std::uint16_t CONFIRM_DEFAULT_YES = 0x01;
inline constexpr std::uint16_t CONFIRM_ESC_ALLOWED = 0x80;

// confirm_box results.
inline constexpr std::uint16_t CONFIRM_NO = 0;
inline constexpr std::uint16_t CONFIRM_YES = 1;
inline constexpr std::uint16_t CONFIRM_CANCELLED = 255;

// The formatted message (at most 127 characters; a line feed and a blank
// start each further line) in an "ERROR!" window with two beeps, until a
// key is pressed. The print colour is kept; the print position is left
// inside the closed box.
[[gnu::format(printf, 1, 2)]] void error_box(const char* format, ...);

// As error_box, in a "WARNING!" window one row taller, with one beep.
[[gnu::format(printf, 1, 2)]] void warning_box(const char* format, ...);

// Asks the formatted question in a window with the given title and echoes
// the key that answers it. The answer is the default of the mode unless the
// key names the other one (Y or N, either case); Esc cancels only where the
// mode allows it. Extended keys are ignored.
[[gnu::format(printf, 3, 4)]] std::uint16_t confirm_box(std::uint16_t mode, const char* title, const char* format, ...);

}  // namespace keytune
