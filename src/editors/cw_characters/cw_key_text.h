#pragma once
// A CW key value as the CW-character editor shows it.
#include <cstdint>
#include <string>

#include "config/cw_key_text.h"

namespace keytune {

// cw_key_text of the config layer, for the sequences of the editor's
// working copy, with maxlen at most 40, the widest field of the table.
std::string cw_key_text(std::uint16_t value, std::uint16_t maxlen);

}  // namespace keytune
