// The cost of one menu keystroke, and the bytes the terminal writer sends
// to show one bar move against a full repaint of the same screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tui/title.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen_writer.h"
#include "platform/terminal.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace keytune {
namespace {

// Lines as long and as varied as those of the global options list.
constexpr const char* ITEMS[] = {
    "Monitor type = COLOR",
    "Your callsign = \"DL1ABC\"",
    "Keyer connection = LPT1, pin 11 (BUSY), active low",
    "Ext. disable conn. = NOT CONNECTED",
    "The initialization key = Alt-F8",
    "The disable key = Ctrl-F10",
    "The exchange to send after receiving 599 = \"#\"",
    "The time to wait after receiving 599 = 3 dits",
    "\"599\"-detection = ON",
    "\"TU\"-detection = ON",
    "\"TU <call>\"-detection = OFF",
    "\"CQ TEST\"-detection = ON, CQ TEST ... K",
    "Interpret \"X\" as \"TU\" = YES",
    "Interpret \"HNN\" as \"599\" = NO",
    "Action on 'bunch-of-dits' type of error = Clear call",
    "Action on \"...-.\" type of error = None",
    "Action on 'three-slow-dits' type of error = Reset variables",
    "Initialization delay = 550 ms",
    "Default CW-speed = 28 wpm",
    "<THE CW-CHARACTER SETTINGS>",
};

constexpr TerminalCaps XTERM_256_COLOURS{.utf8 = true, .colours = 256, .bce = true};

// Keys from an endless pattern, like the scripted terminal of the tests;
// with a writer, every present is turned into terminal bytes as well.
class BenchTerminal : public Terminal {
 public:
  explicit BenchTerminal(std::optional<TerminalCaps> caps = std::nullopt) {
    if (caps) writer_.emplace(*caps);
  }

  std::vector<BiosKey> keys;
  std::vector<std::size_t> frame_bytes;

  void present(const TextMemory& cells, int column, int row) override {
    if (writer_) frame_bytes.push_back(writer_->render(cells, column, row).size());
  }
  BiosKey wait_key() override {
    const BiosKey key = keys[next_ % keys.size()];
    ++next_;
    return key;
  }
  void tone_on(unsigned) override {}
  void tone_off() override {}
  void delay(unsigned) override {}
  unsigned video_mode() override { return 3; }
  void write_standard_output(std::string_view) override {}
  [[noreturn]] void exit_process(int) override { std::abort(); }

 private:
  std::optional<ScreenWriter> writer_;
  std::size_t next_ = 0;
};

void show_option_list() {
  console_reset();
  keyboard_reset();
  screen_state = ScreenState{};
  screen_state.colour_flag = 1;
  menu_state = MenuState{};
  show_title(SCREEN_GLOBAL_OPTIONS);
  set_print_colour(colour(COLOUR_HEADING));
  screen_print(16, 5, "%s", "Global options:");
  for (std::size_t i = 0; i < std::size(ITEMS); ++i) std::snprintf(menu_items[i], MENU_ITEM_LENGTH, "%s", ITEMS[i]);
  menu_setup(SCREEN_GLOBAL_OPTIONS, std::size(ITEMS), 61);
}

// Down and Up across the whole list, scrolling included, then Esc: the
// program's own work per key, and with the frames written for a terminal.
void BM_MenuKeystroke(benchmark::State& state) {
  BenchTerminal terminal(state.range(0) != 0 ? std::optional(XTERM_256_COLOURS) : std::nullopt);
  attach_terminal(terminal);
  show_option_list();
  for (int i = 0; i < 19; ++i) terminal.keys.push_back(extended_key(scan::DOWN));
  for (int i = 0; i < 19; ++i) terminal.keys.push_back(extended_key(scan::UP));
  terminal.keys.push_back(27);
  for (auto _ : state) benchmark::DoNotOptimize(menu_run());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * terminal.keys.size()));
}
BENCHMARK(BM_MenuKeystroke)->Arg(0)->Arg(1)->ArgName("writer");

// One bar move within the view (row 3 to row 4) on the 20-item screen.
void BM_BarMoveBytes(benchmark::State& state) {
  const bool bce = state.range(0) != 0;
  std::size_t bar_move = 0;
  std::size_t full_repaint = 0;
  for (auto _ : state) {
    TerminalCaps caps = XTERM_256_COLOURS;
    caps.bce = bce;
    BenchTerminal terminal(caps);
    attach_terminal(terminal);
    show_option_list();
    menu_state.menu_cursor[SCREEN_GLOBAL_OPTIONS] = 3;
    terminal.keys = {extended_key(scan::DOWN), 27};
    menu_run();
    // Presents: the screen with the bar on row 3, then the bar on row 4.
    full_repaint = terminal.frame_bytes.at(0);
    bar_move = terminal.frame_bytes.at(1);
  }
  state.counters["bytes_per_bar_move"] = static_cast<double>(bar_move);
  state.counters["bytes_full_repaint"] = static_cast<double>(full_repaint);
}
BENCHMARK(BM_BarMoveBytes)->Arg(1)->Arg(0)->ArgName("bce")->Iterations(1);

}  // namespace
}  // namespace keytune
