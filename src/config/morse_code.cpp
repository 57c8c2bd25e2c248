/*
 * Reads a code word back: the position of its highest 0 bit is the element count, and the bits
 * below it spell the elements.
 */
#include "config/morse_code.h"

namespace keytune {

int morse_length(MorseCode code) {
  for (int bit = MORSE_MAX_ELEMENTS; bit >= 0; --bit) {
    if ((code & (1u << bit)) == 0) return bit;
  }
  return -1;
}

std::string morse_to_text(MorseCode code) {
  std::string text;
  for (int bit = morse_length(code) - 1; bit >= 0; --bit) text += (code & (1u << bit)) != 0 ? '-' : '.';
  return text;
}

}  // namespace keytune
