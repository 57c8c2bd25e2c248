#pragma once
// What an editing action of a list editor did, so that the editor knows
// what to draw again.
#include <cstdint>

namespace keytune {

enum class ActionResult : std::uint8_t {
  NOTHING,         // cancelled or refused: nothing changed, nothing is redrawn
  LINE_CHANGED,    // the row's line is rebuilt and redrawn
  SCREEN_CHANGED,  // a sub-screen covered the list: the whole screen is drawn again
};

}  // namespace keytune
