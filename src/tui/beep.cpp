/*
 * Sounds count beeps on the speaker; a count of 0 sounds nothing, and the pause follows every tone
 * but the last.
 */
#include "tui/beep.h"

#include "platform/sound.h"

namespace keytune {
namespace {

constexpr unsigned BEEP_FREQUENCY_HZ = 1000;
constexpr unsigned TONE_MS = 200;
constexpr unsigned LAST_TONE_MS = 225;
constexpr unsigned PAUSE_MS = 25;

}  // namespace

void beep(std::uint16_t count) {
  for (unsigned n = 1; n <= count; ++n) {
    const bool last = n == count;
    tone_on(BEEP_FREQUENCY_HZ);
    delay_ms(last ? LAST_TONE_MS : TONE_MS);
    tone_off();
    if (!last) delay_ms(PAUSE_MS);
  }
}

}  // namespace keytune
