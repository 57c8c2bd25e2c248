#pragma once
// How keys, CW key values and Morse codes read in JSON. A key is its name
// as KEYTUNE shows it; where that name alone stands for a lower code, the
// code follows: "'+' (0x4E2B)". A name alone stands for the lowest code of
// that name.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "config/morse_code.h"
#include "keys/key_code.h"

namespace keytune::tgmtool {

// A word that names no value; what() says why.
struct WordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string key_word(KeyCode code);
KeyCode key_from_word(std::string_view word);

// A CW key value: a key, "key sequence #1" to "#16", or "UNKNOWN" for a
// value that refers to no sequence.
std::string cw_value_word(std::uint16_t value);
std::uint16_t cw_value_from_word(std::string_view word);

// The dot-dash text of a code; none for 0xFFFF, which has no separator.
std::optional<std::string> morse_word(MorseCode code);
MorseCode morse_from_word(std::string_view word);

}  // namespace keytune::tgmtool
