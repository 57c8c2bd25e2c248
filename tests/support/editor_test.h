#pragma once
// A whole screen or editor under test: a scratch folder holding the files
// a test chooses, the colour scheme in force, scripted keys in, and the
// cells, the files and what the screen returned out.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "support/scratch_directory.h"
#include "support/screen_test_fixture.h"

namespace keytune::testing {

class EditorTest : public ScreenTest {
 public:
  // Queues named keys ("Down", "Enter", "Ctrl-X", "F10", or one character).
  EditorTest& press(std::initializer_list<std::string_view> names) {
    terminal.press(names);
    return *this;
  }
  // Queues each character of the text as a key.
  EditorTest& type(std::string_view text) {
    terminal.type(text);
    return *this;
  }
  // Queues a check of the screen as it waits for the next key.
  EditorTest& then(std::function<void()> check) {
    terminal.check(std::move(check));
    return *this;
  }

  // The colour scheme, on a colour display, with an empty folder.
  void SetUp() override;

  void use_monochrome_scheme();
  // USERCFG.TGM and CT.TGM with the default bytes.
  void put_default_files();

  // Runs the screen on the queued keys: true when it returned, false when
  // it waited for a key beyond the script. The cells then show the screen
  // as it waited.
  bool run(const std::function<void()>& screen);

  ScratchDirectory folder;
};

}  // namespace keytune::testing
