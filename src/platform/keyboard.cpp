#include "platform/keyboard.h"

#include "platform/screen_presenter.h"
#include "platform/terminal.h"

namespace keytune {
namespace {

int pending_scan_code = -1;

}  // namespace

int key_read() {
  if (pending_scan_code >= 0) {
    const int scan_code = pending_scan_code;
    pending_scan_code = -1;
    return scan_code;
  }
  present_screen();
  const KeyCode key = terminal().wait_key();
  if ((key & 0xFF) != 0) return key & 0xFF;
  pending_scan_code = key >> 8;
  return 0;
}

void discard_typed_ahead() { terminal().discard_typed_ahead(); }

void keyboard_reset() { pending_scan_code = -1; }

}  // namespace keytune
