#include "tui/read_key.h"

#include "platform/bios_keys.h"
#include "platform/keyboard.h"

namespace keytune {

// The keyboard reports keys in the same form as the files store them.
static_assert(KEY_F2 == extended_key(scan::F2));
static_assert(KEY_F10 == extended_key(scan::F1 + 9));
static_assert(KEY_HOME == extended_key(scan::HOME) && KEY_END == extended_key(scan::END));
static_assert(KEY_UP == extended_key(scan::UP) && KEY_DOWN == extended_key(scan::DOWN));
static_assert(KEY_LEFT == extended_key(scan::LEFT) && KEY_RIGHT == extended_key(scan::RIGHT));
static_assert(KEY_INSERT == extended_key(scan::INSERT) && KEY_DELETE == extended_key(scan::DELETE));

KeyCode read_key() {
  const int character = key_read();
  if (character != 0) return static_cast<KeyCode>(character);
  return extended_key_code(static_cast<std::uint8_t>(key_read()));
}

}  // namespace keytune
