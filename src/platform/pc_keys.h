#pragma once
// The keys of the PC keyboard whose DOS code depends on the modifiers held
// with them: the function keys, the cursor block and Tab. A terminal names
// them by escape sequence, the Windows console by virtual key; both turn
// them into DOS codes through this one table.
#include <cstdint>
#include <optional>

#include "keys/key_code.h"

namespace keytune {

// clang-format off
enum class PcKey : std::uint8_t {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  Up, Down, Right, Left, Home, End, Insert, Delete, PageUp, PageDown, Tab,
};
// clang-format on

// The DOS code of the key with these modifiers (Alt before Ctrl before
// Shift); none where the PC keyboard has no code for the combination.
std::optional<KeyCode> pc_key_code(PcKey key, KeyModifiers modifiers);

}  // namespace keytune
