#include "platform/row_update.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace keytune {
namespace {

constexpr int UNREACHED = std::numeric_limits<int>::max();
constexpr int NONE = -1;
constexpr int SET_SIZE = static_cast<int>(ENTER_LINE_DRAWING.size());
// "ESC [ 25 ; 80 H" is as long as a cursor move gets.
constexpr int LONGEST_MOTION = 8;

// ECH: blanks `count` cells from the cursor on, which stays where it is.
std::string erase_characters(int count) {
  return count == 1 ? std::string("\x1b[X") : "\x1b[" + std::to_string(count) + 'X';
}

int sgr_size(const Rendition& from, const Rendition& to) { return static_cast<int>(sgr_change_size(from, to)); }

// erase_characters(count).size(), without making the bytes.
constexpr int erase_size(int count) { return count == 1 ? 3 : count < 10 ? 4 : 5; }

enum class Action : std::uint8_t {
  START,  // move to the first cell to send
  GLYPH,  // send the cell's glyph
  SKIP,   // move over unchanged cells
  ERASE,  // ECH over blanks, then move on to the next changed cell
  STOP,   // the row is done
};

struct Step {
  int cost = UNREACHED;
  Action action = Action::START;
  int from = NONE;  // the state the step leaves, NONE for START
  int count = 0;    // cells erased
};

}  // namespace

// A shortest path over the states (column, pen, character set) with the
// cursor at that column and every cell left of it done. All steps go
// rightwards, so one pass in column order settles every state.
class RowUpdater::Planner {
 public:
  explicit Planner(Planning planning) : planning_(planning) {}

  void plan(int row, RowDrawings wanted, RowAppearances shown, const TerminalState& state, Erasing erasing,
            const NextStop& next) {
    row_ = row;
    wanted_ = wanted.data();
    start_ = state;
    next_ = next;
    erasing_ = erasing;

    // Sending unchanged cells before the first change or after the last one
    // costs a byte each at least: more of them than the longest cursor move
    // never pays. So only the columns from `low_` to `high_` are weighed.
    first_ = 0;
    while (first_ < SCREEN_COLUMNS && wanted[first_].appearance == shown[first_]) ++first_;
    last_ = SCREEN_COLUMNS - 1;
    while (last_ > first_ && wanted[last_].appearance == shown[last_]) --last_;
    bool side_by_side = first_ < SCREEN_COLUMNS;
    for (int column = first_ + 1; column < last_ && side_by_side; ++column) {
      side_by_side = wanted[column].appearance != shown[column];
    }
    low_ = std::max(0, first_ - LONGEST_MOTION);
    high_ = std::min(SCREEN_COLUMNS, (first_ < SCREEN_COLUMNS ? last_ + 1 : 0) + LONGEST_MOTION);

    pens_.clear();
    pens_.push_back(state.pen);
    bool line_drawing = state.line_drawing;
    for (int column = low_; column < high_; ++column) {
      line_drawing = line_drawing || wanted[column].charset == Charset::LINE_DRAWING;
      text_size_[column] = static_cast<int>(wanted[column].text.size());
      erasable_[column] = erasable(wanted[column].appearance);
      const Rendition& rendition = wanted[column].appearance.rendition;
      // Neighbours mostly share their rendition.
      if (column > low_ && wanted[column - 1].appearance.rendition == rendition) {
        pen_of_[column] = pen_of_[column - 1];
        continue;
      }
      const auto known = std::find(pens_.begin(), pens_.end(), rendition);
      pen_of_[column] = static_cast<int>(known - pens_.begin());
      if (known == pens_.end()) pens_.push_back(rendition);
    }
    pen_total_ = static_cast<int>(pens_.size());
    const int pens = pen_count();
    const auto pen_pairs = static_cast<std::size_t>(pens) * static_cast<std::size_t>(pens);
    pen_changes_.assign(pen_pairs, NONE);
    // The line drawing set matters only where the row or the terminal uses it.
    sets_ = line_drawing ? 2 : 1;

    // Only grows: the states weighed are cleared before use.
    const std::size_t states = static_cast<std::size_t>(SCREEN_COLUMNS + 1) * static_cast<std::size_t>(pens * sets_);
    if (steps_.size() < states) steps_.resize(states);
    finish_ = Step{};
    cursor_motion_sizes_along(row_, next.position, onward_motions_);
    onward_pen_change_.clear();
    if (next.rendition) {
      for (const Rendition& pen : pens_) onward_pen_change_.push_back(sgr_size(pen, *next.rendition));
    }
    if (side_by_side && sets_ == 1 && planning_ == Planning::SHORT_PATHS) {
      solve_along_stretch();
    } else {
      weigh_every_column(shown);
      solve();
    }
  }

  void replay(RowAppearances shown, TerminalState& terminal, std::string& out) {
    path_.clear();
    path_.emplace_back(finish_, NONE);
    for (int at = finish_.from; at != NONE; at = steps_[at].from) path_.emplace_back(steps_[at], at);
    std::reverse(path_.begin(), path_.end());
    for (const auto& [step, to] : path_) {
      const int column = step.from == NONE ? 0 : column_of(step.from);
      switch (step.action) {
        case Action::GLYPH: send_glyph(column, shown, terminal, out); break;
        case Action::ERASE: erase(column, step.count, shown, terminal, out); break;
        case Action::START:
        case Action::SKIP:
        case Action::STOP: break;
      }
      if (to != NONE && step.action != Action::GLYPH) move(column_of(to), terminal, out);
    }
  }

 private:
  // What the full search looks up in every column weighed.
  void weigh_every_column(RowAppearances shown) {
    next_changed_[SCREEN_COLUMNS] = SCREEN_COLUMNS;
    for (int column = SCREEN_COLUMNS - 1; column >= 0; --column) {
      next_changed_[column] = wanted_[column].appearance != shown[column] ? column : next_changed_[column + 1];
    }
    // A run of blanks may go on past the columns weighed.
    blank_run_end_[SCREEN_COLUMNS] = SCREEN_COLUMNS;
    next_stretch_end_[SCREEN_COLUMNS] = SCREEN_COLUMNS + 1;
    for (int column = SCREEN_COLUMNS - 1; column >= low_; --column) {
      const Appearance& appearance = wanted_[column].appearance;
      const bool run_goes_on = column + 1 < SCREEN_COLUMNS && wanted_[column + 1].appearance == appearance;
      blank_run_end_[column] = !erasable(appearance) ? column : run_goes_on ? blank_run_end_[column + 1] : column + 1;
      const bool stretch_ends = column > 0 && changed(column - 1) && !changed(column);
      next_stretch_end_[column] = stretch_ends ? column : next_stretch_end_[column + 1];
    }
    std::fill(steps_.begin() + state(low_, 0, 0), steps_.begin() + state(high_ + 1, 0, 0), Step{});
  }

  void solve() {
    start();
    for (int column = low_; column < high_; ++column) leave_every_state(column);
    if (high_ < SCREEN_COLUMNS) return;
    for (int pen = 0; pen < pen_count(); ++pen) {
      for (int set = 0; set < sets_; ++set) stop_at_the_end(pen, set);
    }
  }

  // The short path, for a row whose changed cells lie side by side and that
  // needs one character set, as when a bar moves onto or off it or a row
  // comes in with a scroll. Every way into a column past the first changed
  // cell has drawn or erased the cell before it, so the pen there is that
  // cell's: one state per column is left to weigh. Where a cell changed and
  // where a run of blanks ends follow from the stretch and are found as they
  // are needed. The states are weighed in the order solve() weighs them, so
  // the way found is the one solve() finds.
  void solve_along_stretch() {
    const int pens = pen_count();
    std::fill(steps_.begin() + state(low_, 0, 0), steps_.begin() + state(first_ + 1, 0, 0), Step{});
    for (int column = first_ + 1; column <= high_; ++column) steps_[state(column, pen_of_[column - 1], 0)] = Step{};
    run_start_ = run_end_ = 0;

    start();
    for (int column = low_; column <= first_; ++column) {
      for (int pen = 0; pen < pens; ++pen) {
        if (steps_[state(column, pen, 0)].cost != UNREACHED) leave_along_stretch(column, pen);
      }
    }
    for (int column = first_ + 1; column < high_; ++column) {
      const int pen = pen_of_[column - 1];
      if (steps_[state(column, pen, 0)].cost == UNREACHED) continue;
      // Most changed cells are not blanks: only their glyph leads on.
      if (column <= last_ && !erasable_[column]) {
        send_on(column, pen);
      } else {
        leave_along_stretch(column, pen);
      }
    }
    if (high_ == SCREEN_COLUMNS) stop_at_the_end(pen_of_[SCREEN_COLUMNS - 1], 0);
  }

  // The glyph step of leave_along_stretch().
  void send_on(int column, int pen) {
    const int from = state(column, pen, 0);
    const int drawn_pen = pen_of_[column];
    const int cost = steps_[from].cost + (pen == drawn_pen ? 0 : pen_change(pen, drawn_pen)) + text_size_[column];
    relax(state(column + 1, drawn_pen, 0), {cost, Action::GLYPH, from, 0});
  }

  // leave() where the changed cells are those from first_ to last_ and the
  // only character set is ASCII.
  void leave_along_stretch(int column, int pen) {
    const int from = state(column, pen, 0);
    const int cost = steps_[from].cost;
    const CellPosition here{column, row_};
    const int drawn_pen = pen_of_[column];
    send_on(column, pen);
    if (column < first_) relax(state(first_, pen, 0), {cost + motion_cost(column, first_), Action::SKIP, from, 0});
    if (column > last_) finish({cost + onward_cost(here, pen, 0), Action::SKIP, from, 0});

    const int run_end = blank_run_end(column);
    if (run_end == column) return;
    const int erase_from = cost + pen_change(pen, drawn_pen);
    const int stretch_end = last_ + 1;
    if (column < stretch_end && stretch_end < run_end && stretch_end < SCREEN_COLUMNS) {
      finish({erase_from + erase_size(stretch_end - column) + onward_cost(here, drawn_pen, 0), Action::ERASE, from,
              stretch_end - column});
    }
    const int count = run_end - column;
    const int erased = erase_from + erase_size(count);
    if (run_end > last_) {
      finish({erased + onward_cost(here, drawn_pen, 0), Action::ERASE, from, count});
    } else {
      // On to the next changed cell: the end of the run, or the stretch it leads to.
      const int next = std::max(run_end, first_);
      relax(state(next, drawn_pen, 0), {erased + motion_cost(column, next), Action::ERASE, from, count});
    }
  }

  // Past the run of erasable blanks the column is in; the column itself
  // where it holds none. Runs are found once, as the columns are weighed.
  int blank_run_end(int column) {
    if (column >= run_start_ && column < run_end_) return run_end_;
    if (!erasable_[column]) return column;
    const Appearance& appearance = wanted_[column].appearance;
    int end = column + 1;
    while (end < SCREEN_COLUMNS && wanted_[end].appearance == appearance) ++end;
    run_start_ = column;
    run_end_ = end;
    return end;
  }

  bool erasable(const Appearance& appearance) const {
    return appearance.glyph == BLANK_GLYPH && !appearance.rendition.has_effects() &&
           (erasing_ == Erasing::ANY_BACKGROUND ||
            (erasing_ == Erasing::DEFAULT_BACKGROUND && appearance.rendition == Rendition{}));
  }

  void start() {
    const int set = start_.line_drawing ? 1 : 0;
    for (int column = low_; column <= first_; ++column) {
      const int cost = static_cast<int>(cursor_motion_size(start_.cursor, {column, row_}));
      relax(state(column, 0, set), {cost, Action::START, NONE, 0});
    }
  }

  void leave_every_state(int column) {
    for (int pen = 0; pen < pen_count(); ++pen) {
      for (int set = 0; set < sets_; ++set) {
        if (steps_[state(column, pen, set)].cost != UNREACHED) leave(column, pen, set);
      }
    }
  }

  // After the row's last cell was sent, with the cursor left where only an
  // absolute move is safe.
  void stop_at_the_end(int pen, int set) {
    const int from = state(SCREEN_COLUMNS, pen, set);
    const int cost = steps_[from].cost;
    if (cost != UNREACHED) finish({cost + onward_cost(std::nullopt, pen, set), Action::STOP, from, 0});
  }

  int pen_count() const { return pen_total_; }
  bool changed(int column) const { return next_changed_[column] == column; }
  int state(int column, int pen, int set) const { return (column * pen_count() + pen) * sets_ + set; }
  int column_of(int state) const { return state / (pen_count() * sets_); }

  int pen_change(int from, int to) {
    int& size = pen_changes_[from * pen_count() + to];
    if (size == NONE) size = sgr_size(pens_[from], pens_[to]);
    return size;
  }

  int motion_cost(int from, int to) const { return cursor_motion_size_within_row(row_, from, to); }

  // What leaving the row this way costs in the first steps of the next one.
  int onward_cost(std::optional<CellPosition> cursor, int pen, int set) const {
    const int motion = onward_motions_[cursor ? cursor->column : SCREEN_COLUMNS];
    return motion + (next_.rendition ? onward_pen_change_[pen] : set * SET_SIZE);
  }

  void relax(int to, const Step& step) {
    if (step.cost < steps_[to].cost) steps_[to] = step;
  }

  void finish(const Step& step) {
    if (step.cost < finish_.cost) finish_ = step;
  }

  void leave(int column, int pen, int set) {
    const int from = state(column, pen, set);
    const int cost = steps_[from].cost;
    const CellPosition here{column, row_};

    const CellDrawing& drawing = wanted_[column];
    const int set_after = drawing.charset == Charset::EITHER ? set : drawing.charset == Charset::LINE_DRAWING ? 1 : 0;
    const int glyph_cost =
        pen_change(pen, pen_of_[column]) + (set_after != set ? SET_SIZE : 0) + static_cast<int>(drawing.text.size());
    relax(state(column + 1, pen_of_[column], set_after), {cost + glyph_cost, Action::GLYPH, from, 0});

    if (next_changed_[column] > column) move_on({cost, Action::SKIP, from, 0}, here, column, pen, set);

    // An erase ends with the run or with a stretch of changed cells in it:
    // stopping short of either saves at most a digit and leaves cells to send.
    const int run_end = blank_run_end_[column];
    if (run_end == column) return;
    const int blank_pen = pen_of_[column];
    const int erase_from = cost + pen_change(pen, blank_pen);
    for (int end = next_stretch_end_[column + 1]; end < run_end; end = next_stretch_end_[end + 1]) {
      move_on({erase_from + erase_size(end - column), Action::ERASE, from, end - column}, here, end, blank_pen, set);
    }
    move_on({erase_from + erase_size(run_end - column), Action::ERASE, from, run_end - column}, here, run_end,
            blank_pen, set);
  }

  // From a cursor left at `here` with every cell before `done` up to date: on
  // to the next changed cell, or the row is finished.
  void move_on(Step step, CellPosition here, int done, int pen, int set) {
    const int next = next_changed_[done];
    if (next == SCREEN_COLUMNS) {
      step.cost += onward_cost(here, pen, set);
      finish(step);
    } else {
      step.cost += motion_cost(here.column, next);
      relax(state(next, pen, set), step);
    }
  }

  void change_pen(const Rendition& rendition, TerminalState& terminal, std::string& out) const {
    if (terminal.pen == rendition) return;
    out += sgr_change(terminal.pen, rendition);
    terminal.pen = rendition;
  }

  void send_glyph(int column, RowAppearances shown, TerminalState& terminal, std::string& out) const {
    const CellDrawing& drawing = wanted_[column];
    change_pen(drawing.appearance.rendition, terminal, out);
    if (drawing.charset != Charset::EITHER && terminal.line_drawing != (drawing.charset == Charset::LINE_DRAWING)) {
      terminal.line_drawing = !terminal.line_drawing;
      out += terminal.line_drawing ? ENTER_LINE_DRAWING : LEAVE_LINE_DRAWING;
    }
    out += drawing.text;
    shown[column] = drawing.appearance;
    terminal.cursor = column + 1 < SCREEN_COLUMNS ? std::optional<CellPosition>({column + 1, row_}) : std::nullopt;
  }

  void erase(int column, int count, RowAppearances shown, TerminalState& terminal, std::string& out) const {
    change_pen(wanted_[column].appearance.rendition, terminal, out);
    out += erase_characters(count);
    std::fill_n(shown.begin() + column, count, wanted_[column].appearance);
  }

  void move(int column, TerminalState& terminal, std::string& out) const {
    out += cursor_motion(terminal.cursor, {column, row_});
    terminal.cursor = CellPosition{column, row_};
  }

  Planning planning_;
  int row_ = 0;
  int first_ = 0;  // the first and the last changed cell
  int last_ = 0;
  int low_ = 0;  // the columns weighed: [low_, high_)
  int high_ = 0;
  Erasing erasing_ = Erasing::NONE;
  int run_start_ = 0;  // the run of erasable blanks found last
  int run_end_ = 0;
  int sets_ = 1;  // character sets the row may be in: ASCII, and line drawing where it is used
  const CellDrawing* wanted_ = nullptr;
  TerminalState start_;
  NextStop next_{};
  std::vector<Rendition> pens_;         // the pen at the start of the row, then each rendition the row wants
  int pen_total_ = 0;                   // pens_.size()
  std::vector<int> pen_changes_;        // SGR bytes from one pen to another, NONE until weighed
  std::vector<int> onward_pen_change_;  // SGR bytes from each pen to the next stop's
  std::array<int, SCREEN_COLUMNS> pen_of_{};
  std::array<int, SCREEN_COLUMNS> text_size_{};          // the bytes of each glyph weighed
  std::array<bool, SCREEN_COLUMNS> erasable_{};          // whether each cell weighed is a blank ECH can make
  std::array<int, SCREEN_COLUMNS + 1> next_changed_{};   // the first changed cell from a column on
  std::array<int, SCREEN_COLUMNS + 1> blank_run_end_{};  // past the erasable blanks like the one at a column
  // The first column from one on that ends a stretch of changed cells.
  std::array<int, SCREEN_COLUMNS + 1> next_stretch_end_{};
  std::array<int, SCREEN_COLUMNS + 1> onward_motions_{};  // to the next stop, from each column or an unknown place
  std::vector<Step> steps_;                               // the cheapest way into each state
  Step finish_;
  std::vector<std::pair<Step, int>> path_;  // the steps of the cheapest way, replayed
};

RowUpdater::RowUpdater(Planning planning) : planner_(std::make_unique<Planner>(planning)) {}

RowUpdater::~RowUpdater() = default;

void RowUpdater::update(int row, RowDrawings wanted, RowAppearances shown, TerminalState& state, Erasing erasing,
                        const NextStop& next, std::string& out) {
  planner_->plan(row, wanted, shown, state, erasing, next);
  planner_->replay(shown, state, out);
}

}  // namespace keytune
