#pragma once
// The PC speaker and the millisecond delay.

namespace keytune {

// Shows the current screen, then starts the tone.
void tone_on(unsigned frequency_hz);
void tone_off();
// Shows the current screen, then waits.
void delay_ms(unsigned milliseconds);

}  // namespace keytune
