#include "editors/cw_characters/cw_key_text.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "config/cw_settings.h"
#include "editors/editors_state.h"
#include "keys/key_names.h"

namespace keytune {
namespace {

constexpr std::uint16_t LONGEST_FIELD = 40;
// No text is longer than CW_KEY_TEXT_WHOLE, whatever maxlen.
constexpr std::size_t BUFFER_SIZE = CW_KEY_TEXT_WHOLE + 1;
constexpr const char* TOO_LONG = "<KEY-SEQ.>";
constexpr const char* UNKNOWN = "UNKNOWN";
constexpr std::uint8_t FIRST_PRINTABLE = 32;

char text[BUFFER_SIZE];

class TextBuilder {
 public:
  TextBuilder() { text[0] = '\0'; }
  void append(const char* piece) {
    for (; *piece != '\0'; ++piece) append(*piece);
  }
  void append(char character) {
    if (length_ + 1 < BUFFER_SIZE) text[length_++] = character;
    text[length_] = '\0';
  }
  std::size_t length() const { return length_; }

 private:
  std::size_t length_ = 0;
};

bool printable(KeyCode key) { return key_character(key) >= FIRST_PRINTABLE; }

const char* copied(const char* source) {
  std::strncpy(text, source, BUFFER_SIZE - 1);
  text[BUFFER_SIZE - 1] = '\0';
  return text;
}

const char* sequence_text(std::span<const le_u16, KEY_SEQUENCE_LENGTH> sequence, std::size_t maxlen) {
  const std::size_t count =
      static_cast<std::size_t>(std::find(sequence.begin(), sequence.end(), KEY_NONE) - sequence.begin());
  TextBuilder built;
  for (std::size_t i = 0; i < count;) {
    if (i > 0) built.append(',');
    if (i + 1 < count && printable(sequence[i]) && printable(sequence[i + 1])) {
      built.append('"');
      while (i < count && printable(sequence[i])) built.append(static_cast<char>(key_character(sequence[i++])));
      built.append('"');
    } else {
      built.append(key_name(sequence[i++]));
    }
    if (built.length() > maxlen) return copied(TOO_LONG);
  }
  return text;
}

}  // namespace

const char* cw_key_text(const CwSettings& settings, std::uint16_t value, std::uint16_t maxlen) {
  if (value < KEY_SEQ_REF) return copied(key_name(value));
  if (!is_key_sequence_ref(value)) return copied(UNKNOWN);
  return sequence_text(settings.key_sequences[value - KEY_SEQ_REF], maxlen);
}

const char* cw_key_text(std::uint16_t value, std::uint16_t maxlen) {
  return cw_key_text(editors_state.cw_editor.working_copy, value, std::min(maxlen, LONGEST_FIELD));
}

}  // namespace keytune
