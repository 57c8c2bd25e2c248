/*
 * Joins one keystroke into a single code. key_read returns 0 ahead of an extended key, and the
 * byte that follows is handed to extended_key_code.
 */
#include "tui/read_key.h"

#include "platform/keyboard.h"

namespace keytune {

KeyCode read_key() {
  const int character = key_read();
  if (character != 0) return static_cast<KeyCode>(character);
  return extended_key_code(static_cast<std::uint8_t>(key_read()));
}

}  // namespace keytune
