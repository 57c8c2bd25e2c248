#include "editors/number_entry.h"

#include <cstdio>

#include "tui/input_box.h"
#include "tui/message_box.h"

namespace keytune {

long read_typed_number(const char* text) {
  // The fields are at most a few characters wide; the cap only keeps a
  // text of any length from overflowing.
  constexpr long CAP = 1'000'000'000;
  while (*text == ' ') ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    if (value < CAP) value = value * 10 + (*text - '0');
  }
  return negative ? -value : value;
}

std::optional<long> ask_number(const char* prompt, long prefilled, std::uint16_t width) {
  char text[24];
  std::snprintf(text, sizeof text, "%ld", prefilled);
  const char* entered = input_box(text, nullptr, prompt, width);
  if (entered == nullptr) return std::nullopt;
  return read_typed_number(entered);
}

std::optional<long> ask_number_within(const char* prompt, long prefilled, std::uint16_t width, long lowest,
                                      long highest, const char* refusal) {
  const auto number = ask_number(prompt, prefilled, width);
  if (!number) return std::nullopt;
  if (*number < lowest || *number > highest) {
    error_box("%s", refusal);
    return std::nullopt;
  }
  return number;
}

}  // namespace keytune
