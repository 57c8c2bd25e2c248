#include "app/program.h"

#include "app/main_menu.h"
#include "app/start_up_check.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/process.h"
#include "tui/colour_scheme.h"
#include "tui/screen.h"

namespace keytune {
namespace {

constexpr unsigned MONOCHROME_TEXT_MODE = 7;

}  // namespace

unsigned get_video_mode() { return video_mode() & 0xFF; }

void detect_display() { set_colour_flag(get_video_mode() == MONOCHROME_TEXT_MODE ? 0 : 1); }

void run_program() {
  detect_display();

  set_print_colour(colour(COLOUR_SCREEN));
  console_set_attribute(colour(COLOUR_SCREEN));
  console_clear();

  // The hidden files of saves that a killed run left; another KEYTUNE's
  // save under way holds the lock of its file and keeps it.
  remove_abandoned_saves();
  check_files();
  main_menu();

  clear_to_plain_screen();
}

}  // namespace keytune
