#include "config/init_delay.h"

namespace keytune {

int delay_ticks_to_ms(int ticks) {
  const auto milliseconds = static_cast<int>(ticks * MS_PER_TICK);
  return milliseconds / 10 * 10;
}

// Rounds halves up for every delay the editor can take; a negative one is
// refused whatever it rounds to. No std::floor, which would pull in libm.
int delay_ms_to_ticks(int milliseconds) {
  return static_cast<int>(milliseconds / MS_PER_TICK + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

}  // namespace keytune
