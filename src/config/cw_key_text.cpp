/*
 * Turns a CW key value into the text the CW-character table shows: an ordinary key by its name,
 * and a reference to a key sequence by the keys of that sequence in the settings. Any other value
 * beyond the plain keys is shown as "UNKNOWN".
 */
#include "config/cw_key_text.h"

#include <algorithm>
#include <span>

namespace keytune {
namespace {

constexpr const char* TOO_LONG = "<KEY-SEQ.>";
constexpr const char* UNKNOWN = "UNKNOWN";
constexpr std::uint8_t FIRST_PRINTABLE = 32;

bool printable(KeyCode key) { return key_character(key) >= FIRST_PRINTABLE; }

std::string sequence_text(std::span<const le_u16, KEY_SEQUENCE_LENGTH> sequence, std::size_t maxlen) {
  // The sequence ends at its first KEY_NONE, or after all 8 keys.
  const std::size_t count =
      static_cast<std::size_t>(std::find(sequence.begin(), sequence.end(), KEY_NONE) - sequence.begin());
  std::string text;
  for (std::size_t i = 0; i < count;) {
    if (i > 0) text += ',';
    // Only runs of two or more printable keys are quoted. A single printable key between others
    // shows by its name, so keys A, B and then a non-printable key give "AB" in quotes, a comma,
    // and that key's name.
    if (i + 1 < count && printable(sequence[i]) && printable(sequence[i + 1])) {
      text += '"';
      while (i < count && printable(sequence[i])) text += static_cast<char>(key_character(sequence[i++]));
      text += '"';
    } else {
      text += key_name(sequence[i++]);
    }
    // This is tested after each piece, so once the text passes maxlen the whole text is replaced,
    // not cut off.
    if (text.size() > maxlen) return TOO_LONG;
  }
  return text;
}

}  // namespace

std::string cw_key_text(const CwSettings& settings, std::uint16_t value, std::uint16_t maxlen) {
  if (value < KEY_SEQ_REF) return std::string(key_name(value));
  if (!is_key_sequence_ref(value)) return UNKNOWN;
  // maxlen is capped at CW_KEY_TEXT_WHOLE, which any sequence fits within, so a larger request
  // never causes the replacement.
  return sequence_text(settings.key_sequences[value - KEY_SEQ_REF], std::min(maxlen, CW_KEY_TEXT_WHOLE));
}

}  // namespace keytune
