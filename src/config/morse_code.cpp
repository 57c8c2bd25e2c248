#include "config/morse_code.h"

namespace keytune {

int morse_length(MorseCode code) {
  for (int bit = MORSE_MAX_ELEMENTS; bit >= 0; --bit) {
    if ((code & (1u << bit)) == 0) return bit;
  }
  return -1;
}

const char* morse_to_text(MorseCode code) {
  static char text[MORSE_MAX_ELEMENTS + 1];
  const int length = morse_length(code);
  int out = 0;
  for (int bit = length - 1; bit >= 0; --bit) text[out++] = (code & (1u << bit)) != 0 ? '-' : '.';
  text[out] = '\0';
  return text;
}

}  // namespace keytune
