/*
 * Turns input-box text into a number leniently: reading never fails, and anything after the digits
 * is ignored. ask_number pre-fills the box with the current value. ask_number_within adds a range
 * check whose refusal reaches the caller the same way as Esc.
 */
#include "editors/number_entry.h"

#include <cstdio>

#include "tui/input_box.h"
#include "tui/message_box.h"

namespace keytune {

long read_typed_number(std::string_view text) {
  // The fields are at most a few characters wide; the cap only keeps a
  // text of any length from overflowing.
  constexpr long CAP = 1'000'000'000;
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  // A sign with no digits after it, such as "-", reads as 0.
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // Once the value reaches CAP, further digits are dropped: "12345678901" reads as 1234567890.
    if (value < CAP) value = value * 10 + (text[at] - '0');
  }
  return negative ? -value : value;
}

std::optional<long> ask_number(const char* prompt, long prefilled, std::uint16_t width) {
  // 24 bytes hold any long in decimal, with its sign and terminator.
  char text[24];
  std::snprintf(text, sizeof text, "%ld", prefilled);
  const std::optional<std::string> entered = input_box(text, nullptr, prompt, width);
  if (!entered) return std::nullopt;
  return read_typed_number(*entered);
}

std::optional<long> ask_number_within(const char* prompt, long prefilled, std::uint16_t width, ValueRange range,
                                      const char* refusal) {
  const auto number = ask_number(prompt, prefilled, width);
  if (!number) return std::nullopt;
  if (!range.contains(*number)) {
    error_box(refusal);
    // A refused number returns none just as Esc does, so callers cannot tell the two apart.
    return std::nullopt;
  }
  return number;
}

}  // namespace keytune
