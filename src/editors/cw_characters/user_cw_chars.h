#pragma once
// The list of user-defined CW characters: its length, which texts may join
// it, and taking one out.
#include <string_view>

#include "config/cw_settings.h"

namespace keytune {

// Why a dot/dash text cannot become a user-defined character (the message
// for the user), or null when it can.
const char* user_cw_char_refusal(std::string_view text);

// Removes character k (0 to count - 1): the ones behind it move up and the
// old last place gets code 0.
void delete_user_cw_char(CwSettings& settings, int k);

}  // namespace keytune
