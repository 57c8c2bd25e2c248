#pragma once
// The initialization delay is stored in PC timer ticks of 1000/18.2 ms and
// shown and entered in milliseconds.

namespace keytune {

inline constexpr double MS_PER_TICK = 54.94505494505495;

// Truncated to a multiple of 10 ms, as the option list shows it.
int delay_ticks_to_ms(int ticks);
// The nearest tick, halves up.
int delay_ms_to_ticks(int milliseconds);

}  // namespace keytune
