// The floor for KEYTUNE's cost per key: a program that does only what a key
// on a list must do at the least. It waits in poll(), reads the key, and
// writes a bar move made up in advance, about as many bytes as KEYTUNE's;
// nothing is decoded beyond the two arrows, nothing is compared or planned.
// Up and Down move the bar over 15 rows, q ends it.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr int ROWS = 15;
constexpr int FIRST_ROW = 8;  // 1-based, as the list's first row
constexpr std::string_view ITEM = " An option of the list = its value           ";

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string row_at(int row, std::string_view colours) {
  return "\x1b[" + std::to_string(FIRST_ROW + row) + ";20H" + std::string(colours) + std::string(ITEM);
}

// From the bar on `from` to the bar on `to`: the old row plain, the new one
// in the bar's colours, the cursor at the start of the new one.
std::string bar_move(int from, int to) {
  return row_at(from, "\x1b[97;44m") + row_at(to, "\x1b[97;41m") + "\x1b[" + std::to_string(FIRST_ROW + to) + ";21H";
}

}  // namespace

int main() {
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);

  std::array<std::string, ROWS> down;
  std::array<std::string, ROWS> up;
  for (int row = 0; row < ROWS; ++row) {
    down[row] = bar_move(row, row + 1 < ROWS ? row + 1 : row);
    up[row] = bar_move(row, row > 0 ? row - 1 : row);
  }
  std::string first_frame = "\x1b[?1049h\x1b[0m\x1b[H\x1b[2JFloor: a bar over 15 rows";
  for (int row = 0; row < ROWS; ++row) first_frame += row_at(row, row == 0 ? "\x1b[97;41m" : "\x1b[97;44m");
  write_all(first_frame);

  int bar = 0;
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, -1) < 0) continue;
    char bytes[64];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count <= 0) break;
    const std::string_view key(bytes, static_cast<std::size_t>(count));
    if (key == "q") break;
    if (key == "\x1b[B" || key == "\x1bOB") {
      write_all(down[bar]);
      if (bar + 1 < ROWS) ++bar;
    } else if (key == "\x1b[A" || key == "\x1bOA") {
      write_all(up[bar]);
      if (bar > 0) --bar;
    }
  }
  write_all("\x1b[0m\x1b[?1049l");
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
