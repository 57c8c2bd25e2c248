#pragma once
// The small window in which the user gives a CW character its key.
#include <cstdint>

#include "config/little_endian.h"

namespace keytune {

inline constexpr std::uint16_t CW_KEY_STORED = 0;
inline constexpr std::uint16_t CW_KEY_UNCHANGED = 1;

// Shows what the value types now and reads one key: Ctrl-X stores "NONE",
// Ctrl-Z lets the user enter a key sequence (the one the value refers to,
// or else the first free one of the working copy) and stores a reference
// to it, or "NONE" when it is left empty; every other key but Ctrl-C is
// stored as read. Returns CW_KEY_STORED, or CW_KEY_UNCHANGED on Ctrl-C and
// when Ctrl-Z finds no free sequence.
std::uint16_t capture_cw_key(le_u16& value);

}  // namespace keytune
