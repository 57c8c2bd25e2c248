/*
 * Passes the text memory, the console cursor's column and row, and the current display to the
 * terminal's present call.
 */
#include "platform/screen_presenter.h"

#include "platform/console.h"
#include "platform/display.h"
#include "platform/terminal.h"
#include "platform/text_memory.h"

namespace keytune {

void present_screen() {
  terminal().present(text_memory(), console_cursor_column(), console_cursor_row(), current_display());
}

}  // namespace keytune
