#pragma once
// The window in which the user enters a key sequence by pressing its keys.
#include <cstddef>
#include <cstdint>
#include <span>

#include "config/little_endian.h"
#include "keys/key_code.h"

namespace keytune {

inline constexpr std::uint16_t SEQUENCE_STORED = 0;
inline constexpr std::uint16_t SEQUENCE_CANCELLED = 1;
// The longest sequence a caller may pass; further positions are left alone.
inline constexpr std::size_t SEQUENCE_MAX_KEYS = 16;

// How the keys of a shown sequence are set apart: a comma and a blank, or,
// where that would run into the row below the sequence's rows, a comma only.
enum class SequenceForm { SPACED, COMPACT };

// Shows the sequence held in keys and records a new one of up to
// keys.size() keys, pressed one by one: Ctrl-X ends it early, Ctrl-Z stands
// for the exchange after 599 (KEY_AFTER599) where allow_after599 is set and
// is an ordinary key elsewhere, Ctrl-C cancels. The new keys are stored from
// position 0, with a 0 after them when Ctrl-X ended them; a full sequence
// has no 0. A sequence that types more than 15 characters once the exchange
// is put in is stored all the same, after a warning. Returns
// SEQUENCE_STORED, or SEQUENCE_CANCELLED with keys unchanged.
std::uint16_t enter_key_sequence(std::uint16_t allow_after599, std::span<le_u16> keys);

// Prints a key's name at the print position, with a comma when more keys
// follow, and, in the spaced form, a blank after the comma. A text that
// would pass window column 70 starts the next row at column 1.
void sequence_show_key(KeyCode key, std::uint16_t more, SequenceForm form = SequenceForm::SPACED);

}  // namespace keytune
