#pragma once
// How many characters a key sequence types in the contest-logging program.
#include <span>

#include "config/little_endian.h"

namespace keytune {

// The longest sequence Tonegram types in one go.
inline constexpr int SEQUENCE_MAX_TYPED_LENGTH = 15;

// One character for each key up to the first 0, and for each KEY_AFTER599
// the length of the exchange after 599 in effect, found afresh each time:
// the contest program's own exchange as last read, or else the one in
// USERCFG.TGM, read into editors_state.global_options_buffer (0 after its error box when
// the file cannot be read).
int sequence_typed_length(std::span<const le_u16> keys);

}  // namespace keytune
