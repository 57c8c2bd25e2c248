#pragma once
// The window in which the user enters a key sequence by pressing its keys.
#include <cstddef>
#include <cstdint>
#include <span>

#include "config/little_endian.h"
#include "keys/key_code.h"

namespace keytune {

// The longest sequence a caller may pass; further positions are left alone.
inline constexpr std::size_t SEQUENCE_MAX_KEYS = 16;

// Whether Ctrl-Z stands for the exchange sent after 599 (KEY_AFTER599).
enum class After599 { OFFERED, NOT_OFFERED };

// How the keys of a shown sequence are set apart: a comma and a blank, or,
// where that would run into the row below the sequence's rows, a comma only.
enum class SequenceForm { SPACED, COMPACT };

// Shows the sequence held in keys and records a new one of up to
// keys.size() keys, pressed one by one: Ctrl-X ends it early, Ctrl-Z stands
// for the exchange after 599 where it is offered and is an ordinary key
// elsewhere, Ctrl-C cancels. The new keys are stored from position 0, with a
// 0 after them when Ctrl-X ended them; a full sequence has no 0. A sequence
// that types more than 15 characters once the exchange is put in is stored
// all the same, after a warning. False when cancelled, the keys unchanged.
bool enter_key_sequence(After599 after599, std::span<le_u16> keys);

// Prints a key's name at the print position, with a comma when more keys
// follow, and, in the spaced form, a blank after the comma. A text that
// would pass window column 70 starts the next row at column 1.
void sequence_show_key(KeyCode key, bool more, SequenceForm form = SequenceForm::SPACED);

}  // namespace keytune
