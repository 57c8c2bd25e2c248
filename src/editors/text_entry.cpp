/*
 * Upper-cases ASCII letters in place, byte by byte, regardless of locale.
 */
#include "editors/text_entry.h"

namespace keytune {

void upper_case_letters(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

}  // namespace keytune
