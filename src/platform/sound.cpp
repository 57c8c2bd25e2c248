#include "platform/sound.h"

#include "platform/screen_presenter.h"
#include "platform/terminal.h"

namespace keytune {

// The user hears the tone with the screen that it belongs to.
void tone_on(unsigned frequency_hz) {
  present_screen();
  terminal().tone_on(frequency_hz);
}
void tone_off() { terminal().tone_off(); }

void delay_ms(unsigned milliseconds) {
  present_screen();
  terminal().delay(milliseconds);
}

}  // namespace keytune
