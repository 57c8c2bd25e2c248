#pragma once
// The Windows console's key events as the DOS keyboard reports keys: a
// character code, or 0 and the BIOS scan code of an extended key.
#include <optional>

#include "keys/key_code.h"
#include "platform/win32/windows_api.h"

namespace keytune {

// The DOS code of one press of the key the event reports; none for key
// releases, modifier keys alone and keys that DOS has no code for. The
// event's repeat count is the caller's to honour.
std::optional<KeyCode> dos_key_of(const KEY_EVENT_RECORD& event);

}  // namespace keytune
