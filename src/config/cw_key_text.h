#pragma once
// A CW key value as the CW-character table shows it.
#include <cstdint>
#include <string>

#include "config/cw_settings.h"
#include "keys/key_names.h"

namespace keytune {

// Enough for every key sequence: eight of the longest key names and the
// commas between them. A text of this maxlen is never replaced.
inline constexpr std::uint16_t CW_KEY_TEXT_WHOLE = KEY_SEQUENCE_LENGTH * LONGEST_KEY_NAME + KEY_SEQUENCE_LENGTH - 1;

// A key by its name (whole, whatever maxlen); a reference to a key
// sequence of the settings by its keys, with runs of printable characters
// between double quotes and commas between the pieces, or "<KEY-SEQ.>" once
// that passes maxlen (at most CW_KEY_TEXT_WHOLE); a value that refers to no
// sequence as "UNKNOWN".
std::string cw_key_text(const CwSettings& settings, std::uint16_t value, std::uint16_t maxlen);

}  // namespace keytune
