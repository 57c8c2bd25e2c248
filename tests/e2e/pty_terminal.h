#pragma once
// A program run in a pseudo-terminal, its screen read back through a
// terminal emulator. Every wait has a deadline, and a failed wait reports
// the screen as it stood, so a test never hangs and always shows why.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/emulated_screen.h"
#include "e2e/process_exit.h"
#include "e2e/temp_directory.h"

namespace keytune::e2e {

using Milliseconds = std::chrono::milliseconds;

// What xterm sends for the keys the tests press (cursor keys in normal mode).
namespace keys {
inline constexpr std::string_view UP = "\x1b[A";
inline constexpr std::string_view DOWN = "\x1b[B";
inline constexpr std::string_view RIGHT = "\x1b[C";
inline constexpr std::string_view LEFT = "\x1b[D";
inline constexpr std::string_view HOME = "\x1b[H";
inline constexpr std::string_view END = "\x1b[F";
inline constexpr std::string_view INSERT = "\x1b[2~";
inline constexpr std::string_view DELETE = "\x1b[3~";
inline constexpr std::string_view PAGE_UP = "\x1b[5~";
inline constexpr std::string_view PAGE_DOWN = "\x1b[6~";
inline constexpr std::string_view F1 = "\x1bOP";
inline constexpr std::string_view F2 = "\x1bOQ";
inline constexpr std::string_view F3 = "\x1bOR";
inline constexpr std::string_view F4 = "\x1bOS";
inline constexpr std::string_view F5 = "\x1b[15~";
inline constexpr std::string_view F6 = "\x1b[17~";
inline constexpr std::string_view F7 = "\x1b[18~";
inline constexpr std::string_view F8 = "\x1b[19~";
inline constexpr std::string_view F9 = "\x1b[20~";
inline constexpr std::string_view F10 = "\x1b[21~";
inline constexpr std::string_view SHIFT_F2 = "\x1b[1;2Q";
inline constexpr std::string_view ALT_F8 = "\x1b[19;3~";
inline constexpr std::string_view ESC = "\x1b";
inline constexpr std::string_view ENTER = "\r";
inline constexpr std::string_view TAB = "\t";
inline constexpr std::string_view BACKSPACE = "\x7f";
inline constexpr std::string_view CTRL_C = "\x03";
inline constexpr std::string_view CTRL_X = "\x18";
inline constexpr std::string_view CTRL_Z = "\x1a";
inline constexpr std::string_view ALT_X = "\x1bx";
}  // namespace keys

struct PtyOptions {
  std::string program;
  std::vector<std::string> arguments;
  int columns = 80;
  int rows = 25;
  std::string term = "xterm-256color";
  std::vector<std::string> environment;                    // "NAME=value", on top of the pinned variables
  std::vector<std::pair<std::string, std::string>> files;  // name and bytes, there at the start
  // The folder to run in, such as another run's; empty: a fresh temporary
  // folder, removed at the end.
  std::filesystem::path folder;
  // What the terminal shows before the program starts, as a shell left it.
  std::string shown_before;
  // Called with the folder once the files are in it, before the program starts.
  std::function<void(const std::filesystem::path&)> prepare_folder;
  // When the tests run as root: run as a user without special rights (user
  // and group 65534, no other groups), whose the folder and its files are.
  bool as_ordinary_user = false;
};

// The text of a screen and where its cursor stands.
struct ScreenText {
  std::vector<std::string> rows;
  CellPosition cursor;
};

class PtyTerminal {
 public:
  // Starts the program in the options' folder, or in a fresh temporary
  // directory that holds only `files`.
  explicit PtyTerminal(PtyOptions options);
  // Kills the program if it still runs.
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Types the bytes, reading the program's output meanwhile so that
  // neither side blocks the other.
  void send(std::string_view bytes);
  ::testing::AssertionResult wait_until(const std::function<bool()>& condition, Milliseconds timeout,
                                        std::string_view what);
  // Reads the program's output for a while, as the terminal would.
  void idle(Milliseconds duration);
  // Waits for the program to end and reads the rest of what it wrote.
  std::optional<ProcessExit> wait_exit(Milliseconds timeout);
  void kill(int signal);
  // Sets the terminal size as a window system does; the kernel tells the
  // program with SIGWINCH.
  void resize(int columns, int rows);
  // The terminal goes away, as when its window is closed.
  void close_master();
  // The terminal reads none of the program's output from now on, as over a
  // stalled link; the program's writes block once the buffer is full.
  void stop_reading();
  // What the program wrote that the terminal has not read.
  std::size_t unread_output_bytes() const;
  // What was typed that the program has not read yet.
  std::size_t unread_input_bytes() const;
  // Another program on the terminal, such as the shell while the program is
  // stopped, sets its modes or writes to the screen.
  void set_modes(const termios& modes);
  void write_as_other_program(std::string_view bytes);

  const EmulatedScreen& screen() const { return screen_; }
  // The screen as it stood before the program started.
  const ScreenText& screen_before() const { return screen_before_; }
  ScreenCell cell(int column, int row) const { return screen_.cell(column, row); }
  std::string row_text(int row) const { return screen_.row_text(row); }
  CellPosition cursor() const { return screen_.cursor(); }
  bool cursor_visible() const { return screen_.cursor_visible(); }
  // Every byte the program wrote.
  const std::string& output() const { return output_; }

  bool running() const { return !exit_; }
  const std::filesystem::path& directory() const { return directory_; }
  // The terminal's modes before the program started, and now.
  const termios& modes_before() const { return modes_before_; }
  termios modes() const;
  // The program's peak resident set so far (VmHWM); none once it ended.
  std::optional<long> peak_rss_kib() const;

  // The process state and the screen, for failure messages.
  std::string report() const;

 private:
  // Waits up to `timeout` for output, feeds it to the emulator and passes
  // on pending input; true when it read anything.
  bool pump(Milliseconds timeout);
  bool read_output();
  void write_input();
  void reap();

  std::optional<TempDirectory> own_directory_;
  std::filesystem::path directory_;
  EmulatedScreen screen_;
  ScreenText screen_before_;
  bool reading_ = true;
  int master_ = -1;
  int slave_ = -1;
  bool hung_up_ = false;
  termios modes_before_{};
  pid_t pid_ = -1;
  std::optional<ProcessExit> exit_;
  std::string output_;
  std::string pending_input_;
};

}  // namespace keytune::e2e
