/*
 * Blocking DOS-style key read: an extended key yields 0 first, then its scan code on the next call
 * without waiting or redrawing.
 */
#include "platform/keyboard.h"

#include "platform/platform_state.h"
#include "platform/screen_presenter.h"
#include "platform/terminal.h"

namespace keytune {
int key_read() {
  int& pending = platform_state.pending_scan_code;
  if (pending >= 0) {
    const int scan_code = pending;
    pending = -1;
    return scan_code;
  }
  present_screen();
  const KeyCode key = terminal().wait_key();
  if ((key & 0xFF) != 0) return key & 0xFF;
  // The high byte is parked so that the following call returns it straight away.
  pending = key >> 8;
  return 0;
}

void discard_typed_ahead() { terminal().discard_typed_ahead(); }

}  // namespace keytune
