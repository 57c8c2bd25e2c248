#pragma once
// The PC speaker's attention signal.
#include <cstdint>

namespace keytune {

// Sounds count tones of 1000 Hz: 200 ms each with 25 ms between them, the
// last one 225 ms. Returns after the last tone.
void beep(std::uint16_t count);

}  // namespace keytune
