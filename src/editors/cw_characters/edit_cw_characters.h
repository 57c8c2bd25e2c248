#pragma once
// The full-screen editor of the CW-character settings of one record.
#include "config/cw_settings.h"

namespace keytune {

// Edits a copy of the region in the CW-character table. F10 writes the copy
// back, changed or not, and returns true; Esc (after the user agreed to lose
// any changes) returns false with the region untouched.
bool edit_cw_characters(CwSettings& region);

// Whether any of the 578 bytes differ.
bool cw_settings_changed(const CwSettings& a, const CwSettings& b);

}  // namespace keytune
