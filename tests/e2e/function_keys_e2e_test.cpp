// F11 and F12 at a key capture of the real program: keys without a PC code
// where the terminal sends Shift-F1 and Shift-F2 by sequences of their own,
// and Shift-F1 and Shift-F2 on the terminals that send those as F11 and F12.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/keytune_screens.h"
#include "e2e/option_files.h"

namespace keytune::e2e {
namespace {

using namespace std::chrono_literals;

// Byte offset of the initialization key's 16-bit word in the saved USERCFG.TGM.
constexpr std::size_t INIT_KEY_OFFSET = 0x03E;
// Four DOWN presses from the first row put the bar on the initialization key.
constexpr int INIT_KEY_ROW = 4;

struct CaptureCase {
  const char* name;
  const char* term;
  // Keys pressed first, each of which the capture must ignore; `key` is the key that ends the
  // capture. `shown` is the name expected on screen and `stored` the word expected in the file.
  std::vector<std::string_view> ignored;  // pressed first, each leaving the capture waiting
  std::string_view key;
  const char* shown;
  std::uint16_t stored;
};

class FunctionKeyCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

// Little-endian: bytes 0x00 then 0x3D give 0x3D00.
std::uint16_t word_in(const std::string& image, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(image[offset]) |
                                    static_cast<unsigned char>(image[offset + 1]) << 8);
}

TEST_P(FunctionKeyCaptureTest, StoresTheKeyThePcWouldRead) {
  const CaptureCase& c = GetParam();
  PtyTerminal terminal(keytune_options(c.term));
  ASSERT_TRUE(wait_for_text(terminal, "Select which options to configure:"));
  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, "The global options (stored in USERCFG.TGM):"));
  for (int row = 0; row < INIT_KEY_ROW; ++row) terminal.send(keys::DOWN);
  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, "Hit the initialization key"));
  // Each ignored key gets 300 ms to be handled before the prompt is checked. Without the pause,
  // the check could pass before the program had read the key.
  for (const std::string_view ignored : c.ignored) {
    terminal.send(ignored);
    terminal.idle(300ms);
    ASSERT_TRUE(wait_for_text(terminal, "Hit the initialization key")) << "the capture ended";
  }
  terminal.send(c.key);
  ASSERT_TRUE(wait_for_text(terminal, std::string("The initialization key = ") + c.shown));
  press_keys(terminal, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal, "Save changes in file USERCFG.TGM? [Y/n]"));
  terminal.send("y");
  ASSERT_TRUE(wait_for_text(terminal, "Select which options to configure:"));
  const std::string saved = read_folder_file(terminal.directory(), "USERCFG.TGM");
  // Checking the size first keeps the two-byte read at INIT_KEY_OFFSET inside the string.
  ASSERT_EQ(saved.size(), default_global_options_image().size());
  EXPECT_EQ(word_in(saved, INIT_KEY_OFFSET), c.stored);
}

// The name generator gives each case its `name`, which must stay unique and use only letters and
// digits for gtest.
INSTANTIATE_TEST_SUITE_P(
    Terminals, FunctionKeyCaptureTest,
    ::testing::Values(
        CaptureCase{"XtermF11ThenF3", "xterm-256color", {"\x1b[23~"}, keys::F3, "F3", 0x3D00},
        CaptureCase{"XtermF12AndCtrlF11ThenF3", "xterm-256color", {"\x1b[24~", "\x1b[23;5~"}, keys::F3, "F3", 0x3D00},
        CaptureCase{"XtermShiftF1", "xterm-256color", {}, "\x1b[1;2P", "Shift-F1", 0x5400},
        CaptureCase{"LinuxConsoleShiftF1", "linux", {}, "\x1b[23~", "Shift-F1", 0x5400},
        CaptureCase{"LinuxConsoleShiftF2", "linux", {}, "\x1b[24~", "Shift-F2", 0x5500}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keytune::e2e
