#include "platform/win32/console_session.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <stdexcept>

#include "platform/text_memory.h"

namespace keytune {
namespace {

// Everything the handlers touch, set up before they are installed. Only
// one session exists at a time.
struct SessionState {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE user_buffer = INVALID_HANDLE_VALUE;
  HANDLE own_buffer = INVALID_HANDLE_VALUE;
  DWORD user_input_mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO user_buffer_info{};
  std::atomic<bool> active{false};
};
SessionState state;

// Input as key events only: no line editing, no echo, no Ctrl-C signal,
// no mouse and no terminal sequences; the size events tell of a resize.
// Whether a mouse drag selects text stays the user's choice.
DWORD raw_input_mode(DWORD user_mode) {
  return ENABLE_WINDOW_INPUT | (user_mode & (ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE));
}

bool same_rectangle(const SMALL_RECT& a, const SMALL_RECT& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

void restore_console() {
  if (!state.active.exchange(false)) return;
  SetConsoleActiveScreenBuffer(state.user_buffer);
  SetConsoleMode(state.input, state.user_input_mode);
  // A classic console window shrinks to the program's 80x25 buffer; the
  // user's buffer gets its size and window back.
  CONSOLE_SCREEN_BUFFER_INFO now{};
  if (!GetConsoleScreenBufferInfo(state.user_buffer, &now)) return;
  const CONSOLE_SCREEN_BUFFER_INFO& before = state.user_buffer_info;
  if (now.dwSize.X != before.dwSize.X || now.dwSize.Y != before.dwSize.Y) {
    SetConsoleScreenBufferSize(state.user_buffer, before.dwSize);
  }
  if (!same_rectangle(now.srWindow, before.srWindow)) SetConsoleWindowInfo(state.user_buffer, TRUE, &before.srWindow);
}

// Runs on a thread of its own. The console is given back, then the default
// handler ends the process as Windows ends it.
BOOL WINAPI on_control_event(DWORD) {
  restore_console();
  return FALSE;
}

LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
  restore_console();
  return EXCEPTION_CONTINUE_SEARCH;
}

// abort(), also from std::terminate.
void on_abort(int signal) {
  restore_console();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The program's buffer shows exactly the 80x25 screen, in a window of that
// size where the display has room for it. A console host that keeps its
// buffers as large as its window (Windows Terminal) may refuse; the screen
// is then drawn in the top-left corner.
void fit_to_screen(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer, &info)) return;
  const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
  const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
  // The window may never be larger than its buffer.
  const SMALL_RECT within{0, 0, static_cast<SHORT>(std::min<SHORT>(width, SCREEN_COLUMNS) - 1),
                          static_cast<SHORT>(std::min<SHORT>(height, SCREEN_ROWS) - 1)};
  SetConsoleWindowInfo(buffer, TRUE, &within);
  SetConsoleScreenBufferSize(buffer, COORD{SCREEN_COLUMNS, SCREEN_ROWS});
  const SMALL_RECT whole{0, 0, SCREEN_COLUMNS - 1, SCREEN_ROWS - 1};
  SetConsoleWindowInfo(buffer, TRUE, &whole);
}

}  // namespace

ConsoleSession::ConsoleSession(HANDLE input, HANDLE user_buffer) {
  state.input = input;
  state.user_buffer = user_buffer;
  if (!GetConsoleMode(input, &state.user_input_mode) ||
      !GetConsoleScreenBufferInfo(user_buffer, &state.user_buffer_info)) {
    throw std::runtime_error("standard input and output are not a console");
  }
  state.own_buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (state.own_buffer == INVALID_HANDLE_VALUE) throw std::runtime_error("no console screen buffer");
  fit_to_screen(state.own_buffer);
  CONSOLE_CURSOR_INFO cursor{};
  if (GetConsoleCursorInfo(user_buffer, &cursor)) {
    cursor.bVisible = TRUE;
    SetConsoleCursorInfo(state.own_buffer, &cursor);
  }

  SetConsoleCtrlHandler(on_control_event, TRUE);
  SetUnhandledExceptionFilter(on_crash);
  std::signal(SIGABRT, on_abort);
  // Marked active first, so that an event in between still restores.
  state.active = true;
  SetConsoleMode(input, raw_input_mode(state.user_input_mode));
  SetConsoleActiveScreenBuffer(state.own_buffer);
}

ConsoleSession::~ConsoleSession() {
  restore();
  SetConsoleCtrlHandler(on_control_event, FALSE);
  SetUnhandledExceptionFilter(nullptr);
  std::signal(SIGABRT, SIG_DFL);
  CloseHandle(state.own_buffer);
  state.own_buffer = INVALID_HANDLE_VALUE;
}

void ConsoleSession::restore() { restore_console(); }

HANDLE ConsoleSession::input() const { return state.input; }
HANDLE ConsoleSession::screen_buffer() const { return state.own_buffer; }
HANDLE ConsoleSession::user_buffer() const { return state.user_buffer; }

COORD ConsoleSession::window_size() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(state.own_buffer, &info)) return COORD{SCREEN_COLUMNS, SCREEN_ROWS};
  return COORD{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
               static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
}

}  // namespace keytune
