#include "config/init_delay.h"

#include <cmath>

namespace keytune {

int delay_ticks_to_ms(int ticks) {
  const auto milliseconds = static_cast<int>(ticks * MS_PER_TICK);
  return milliseconds / 10 * 10;
}

int delay_ms_to_ticks(int milliseconds) { return static_cast<int>(std::floor(milliseconds / MS_PER_TICK + 0.5)); }

}  // namespace keytune
