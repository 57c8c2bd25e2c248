#include "app/program.h"

#include "app/main_menu.h"
#include "app/start_up_check.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/temporary_file.h"
#include "tui/screen.h"

namespace keytune {
namespace {

constexpr unsigned MONOCHROME_TEXT_MODE = 7;
constexpr std::uint16_t MONOCHROME_SEGMENT = 0xB000;
constexpr std::uint16_t COLOUR_SEGMENT = 0xB800;

}  // namespace

unsigned get_video_mode() { return video_mode() & 0xFF; }

void detect_display() {
  const bool monochrome = get_video_mode() == MONOCHROME_TEXT_MODE;
  set_colour_flag(monochrome ? 0 : 1);
  screen_state.text_segment = monochrome ? MONOCHROME_SEGMENT : COLOUR_SEGMENT;
}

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
