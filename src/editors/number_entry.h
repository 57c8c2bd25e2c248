#pragma once
// Numbers typed into the editors' input boxes.
#include <cstdint>
#include <optional>
#include <string_view>

#include "config/option_values.h"

namespace keytune {

// Reads a typed number: leading blanks and an optional sign, then digits up
// to the first other character; a text without digits reads as 0.
long read_typed_number(std::string_view text);

// Asks for a number in an input box without a title, pre-filled with the
// value; none when the user pressed Esc.
std::optional<long> ask_number(const char* prompt, long prefilled, std::uint16_t width);

// As ask_number, for a number within the range: any other is refused
// with the message in an error box, and none returned.
std::optional<long> ask_number_within(const char* prompt, long prefilled, std::uint16_t width, ValueRange range,
                                      const char* refusal);

}  // namespace keytune
