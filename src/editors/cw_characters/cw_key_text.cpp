/*
 * Shows a CW key value as text, taking key sequences from the CW editor's working copy so that
 * references show the copy's current keys.
 */
#include "editors/cw_characters/cw_key_text.h"

#include <algorithm>

#include "editors/editors_state.h"

namespace keytune {
namespace {

// Caps the requested length. For example, a maxlen of 60 becomes 40.
constexpr std::uint16_t LONGEST_FIELD = 40;

}  // namespace

std::string cw_key_text(std::uint16_t value, std::uint16_t maxlen) {
  return cw_key_text(editors_state.cw_editor.working_copy, value, std::min(maxlen, LONGEST_FIELD));
}

}  // namespace keytune
