// The cost of one menu keystroke; the writer's cost and bytes for one bar
// move against a full repaint of the same screen; the bytes of a scroll.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "e2e/option_list_lines.h"
#include "platform/platform_state.h"
#include "platform/screen_writer.h"
#include "platform/terminal.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/title.h"
#include "tui/tui_state.h"

namespace keytune {
namespace {

constexpr TerminalCaps XTERM_256_COLOURS{.utf8 = true, .colours = 256, .bce = true};

// Keys from an endless pattern, like the scripted terminal of the tests;
// with a writer, every present is turned into terminal bytes as well.
class BenchTerminal : public Terminal {
 public:
  explicit BenchTerminal(std::optional<TerminalCaps> caps = std::nullopt) {
    if (caps) writer_.emplace(*caps);
  }

  std::vector<KeyCode> keys;
  std::vector<std::size_t> frame_bytes;

  void present(const TextMemory& cells, int column, int row, Display display) override {
    if (writer_) frame_bytes.push_back(writer_->render(cells, column, row, display).size());
  }
  KeyCode wait_key() override {
    const KeyCode key = keys[next_ % keys.size()];
    ++next_;
    return key;
  }
  void discard_typed_ahead() override {}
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
  reset_platform_state();
  reset_tui_state();
  tui_state.colour_flag = 1;
  draw_option_list();
}

// The 20-item list screen with the bar on a visible row.
TextMemory option_list_with_bar(int bar_row) {
  show_option_list();
  menu_mark_row(bar_row);
  return text_memory();
}

using Clock = std::chrono::steady_clock;

double nanoseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Down and Up across the whole list, scrolling included, then Esc: the
// program's own work per key, and with the frames written for a terminal.
void BM_MenuKeystroke(benchmark::State& state) {
  BenchTerminal terminal(state.range(0) != 0 ? std::optional(XTERM_256_COLOURS) : std::nullopt);
  attach_terminal(terminal);
  show_option_list();
  for (int i = 0; i < 19; ++i) terminal.keys.push_back(KEY_DOWN);
  for (int i = 0; i < 19; ++i) terminal.keys.push_back(KEY_UP);
  terminal.keys.push_back(27);
  for (auto _ : state) benchmark::DoNotOptimize(menu_choose());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * terminal.keys.size()));
}
BENCHMARK(BM_MenuKeystroke)->Arg(0)->Arg(1)->ArgName("writer");

// What the writer costs for one bar move within the view (row 3 to row 4)
// on the 20-item screen, and for a full repaint of that screen, timed in
// turns in the same run; "bar_move_per_repaint" is their ratio.
void BM_WriterCost(benchmark::State& state) {
  const TextMemory bar_on_row_3 = option_list_with_bar(3);
  const TextMemory bar_on_row_4 = option_list_with_bar(4);
  ScreenWriter writer(XTERM_256_COLOURS);
  double repaint_ns = 0;
  double bar_move_ns = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    writer.invalidate();
    Clock::time_point start = Clock::now();
    bytes += writer.render(bar_on_row_3, 20, 10).size();
    repaint_ns += nanoseconds_since(start);
    start = Clock::now();
    bytes += writer.render(bar_on_row_4, 20, 11).size();
    bar_move_ns += nanoseconds_since(start);
  }
  benchmark::DoNotOptimize(bytes);
  const auto runs = static_cast<double>(state.iterations());
  state.counters["repaint_ns"] = repaint_ns / runs;
  state.counters["bar_move_ns"] = bar_move_ns / runs;
  state.counters["bar_move_per_repaint"] = bar_move_ns / repaint_ns;
}
BENCHMARK(BM_WriterCost);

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
    tui_state.menu.menu_cursor[SCREEN_GLOBAL_OPTIONS] = 3;
    terminal.keys = {KEY_DOWN, 27};
    menu_choose();
    // Presents: the screen with the bar on row 3, then the bar on row 4.
    full_repaint = terminal.frame_bytes.at(0);
    bar_move = terminal.frame_bytes.at(1);
  }
  state.counters["bytes_per_bar_move"] = static_cast<double>(bar_move);
  state.counters["bytes_full_repaint"] = static_cast<double>(full_repaint);
}
BENCHMARK(BM_BarMoveBytes)->Arg(1)->Arg(0)->ArgName("bce")->Iterations(1);

// One scroll by one item: the bar on the last visible row of the 20-item
// list, then Down; on xterm, and on a terminal without a scroll region.
void BM_ScrollBytes(benchmark::State& state) {
  std::size_t scroll = 0;
  for (auto _ : state) {
    TerminalCaps caps = XTERM_256_COLOURS;
    caps.scroll_region = state.range(0) != 0;
    caps.scroll_by_count = caps.scroll_region;
    BenchTerminal terminal(caps);
    attach_terminal(terminal);
    show_option_list();
    tui_state.menu.menu_cursor[SCREEN_GLOBAL_OPTIONS] = MENU_VISIBLE_ROWS - 1;
    terminal.keys = {KEY_DOWN, 27};
    menu_choose();
    scroll = terminal.frame_bytes.at(1);
  }
  state.counters["bytes_per_scroll"] = static_cast<double>(scroll);
}
BENCHMARK(BM_ScrollBytes)->Arg(1)->Arg(0)->ArgName("scroll_region")->Iterations(1);

}  // namespace
}  // namespace keytune
