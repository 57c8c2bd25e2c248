/*
 * Gives every editor test a colour display and runs a screen until it either returns or runs out
 * of scripted keys, which a ScriptEnded exception signals.
 */
#include "support/editor_test.h"

#include "config/contest_program.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "tui/colour_scheme.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune::testing {

void EditorTest::SetUp() {
  ScreenTest::SetUp();
  // Set after the base fixture's own setup has run.
  set_colour_flag(1);
}

void EditorTest::use_monochrome_scheme() { set_colour_flag(0); }

void EditorTest::put_default_files() {
  write_file("USERCFG.TGM", image_bytes(DEFAULT_GLOBAL_OPTIONS));
  write_file("CT.TGM", image_bytes(DEFAULT_CONTEST_PROGRAM));
}

bool EditorTest::run(const std::function<void()>& screen) {
  try {
    screen();
  } catch (const ScriptEnded&) {
    // Running out of keys is not an error here; the caller learns of it from the false result.
    return false;
  }
  return true;
}

}  // namespace keytune::testing
