#pragma once
// The full-screen editor of the CW-character settings of one record.
#include <cstdint>

#include "config/cw_settings.h"

namespace keytune {

inline constexpr std::uint16_t CW_SETTINGS_ACCEPTED = 0;
inline constexpr std::uint16_t CW_SETTINGS_LEFT = 1;

// Edits a copy of the region in the CW-character table. F10 writes the copy
// back, changed or not, and returns CW_SETTINGS_ACCEPTED; Esc (after the
// user agreed to lose any changes) returns CW_SETTINGS_LEFT with the region
// untouched.
std::uint16_t edit_cw_characters(CwSettings& region);

// 1 when any of the 578 bytes differ, else 0.
std::uint16_t cw_settings_changed(const CwSettings& a, const CwSettings& b);

}  // namespace keytune
