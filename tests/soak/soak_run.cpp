#include "soak/soak_run.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "app/program.h"
#include "app/program_state.h"
#include "config/contest_program.h"
#include "config/file_store.h"
#include "config/global_options.h"
#include "keys/key_code.h"
#include "keys/key_names.h"
#include "platform/dos_files.h"
#include "platform/platform_state.h"
#include "platform/text_memory.h"
#include "soak/key_mix.h"
#include "support/screen_test_fixture.h"
#include "support/scripted_terminal.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::soak {
namespace {

constexpr int MOST_KEYS_TO_LEAVE = 80;
constexpr unsigned FAULTS_CHANGE_ONE_IN = 40;  // key waits
constexpr std::size_t RECENT_KEYS = 24;
constexpr unsigned OUTSIDE_CHANGE_ONE_IN = 60;  // key waits with a file open in an editor

// The questions with a default of yes take every key but N (and Esc where
// it cancels); an extended key answers nothing and the question stays.
bool agrees_by_default(KeyCode key) { return !is_extended_key(key) && key != 'n' && key != 'N' && key != KEY_ESC; }
bool agrees_only_with_y(KeyCode key) { return key == 'y' || key == 'Y'; }

// What Esc-and-no sends at a wait: out of every dialog without saving.
KeyCode leaving_key(Prompt prompt) {
  switch (prompt) {
    case Prompt::RECREATE_QUESTION:
    case Prompt::SAVE_QUESTION:
    case Prompt::OVERWRITE_QUESTION:
    case Prompt::CHANGED_QUESTION: return 'n';
    case Prompt::LOSE_CHANGES: return 'y';
    case Prompt::KEY_CAPTURE: return KEY_CTRL_C;
    default: return KEY_ESC;
  }
}

std::uint32_t run_seed(std::uint32_t seed, std::uint64_t run) {
  std::seed_seq sequence{seed, static_cast<std::uint32_t>(run), static_cast<std::uint32_t>(run >> 32)};
  std::uint32_t value = 0;
  sequence.generate(&value, &value + 1);
  return value;
}

class Run {
 public:
  Run(std::uint32_t seed, std::uint64_t run, std::uint64_t random_keys, SoakTotals& totals)
      : random_(run_seed(seed, run)),
        keys_(static_cast<std::uint32_t>(random_())),
        terminal_(random_() % 4 == 0 ? 7 : 3),
        random_keys_left_(random_keys),
        totals_(totals) {}

  void go() {
    const auto kind = static_cast<FolderKind>(random_() % FOLDER_KINDS);
    ++totals_.runs_in_folder[static_cast<std::size_t>(kind)];
    const SoakFolder folder(kind, random_);
    files_ = folder_content();
    reset_program_state();
    attach_terminal(terminal_);
    // Some runs cannot write from the start: the start-up check must end
    // the program with its message when it cannot create a missing file.
    if (random_() % FAULTS_CHANGE_ONE_IN < 4) change_file_faults();
    terminal_.check([this] { at_key_wait(); });
    bool ended_at_start_up = false;
    try {
      run_program();
    } catch (const testing::ProcessExited& exit) {
      if ((exit.code != 10 && exit.code != 11) || last_screen_.find("Program terminating") == std::string::npos) {
        fail("the program ended with exit code " + std::to_string(exit.code));
      }
      ended_at_start_up = true;
      ++totals_.start_up_exits;
    } catch (const testing::ScriptEnded&) {
      fail("the program waited for a key once the way out was taken");
    }
    check_files();
    if (tui_state.windows.count != 0) fail("a window is still open at the end");
    if (!ScreenReading(text_memory(), 0, 0).plain()) fail("the screen at the end is not cleared to light grey");
    if (!ended_at_start_up && !last_menu_was_top_level_) fail("the program ended without the top-level menu");
  }

 private:
  // The check at every wait for a key: the screen, the windows and the
  // files, then the next key.
  void at_key_wait() {
    const ScreenReading screen(terminal_.shown(), terminal_.cursor_column, terminal_.cursor_row);
    last_screen_ = screen.text();
    const std::array<bool, LANDMARK_COUNT> seen = screen.landmarks();
    for (std::size_t i = 0; i < LANDMARK_COUNT; ++i) totals_.waits_at[i] += seen[i] ? 1 : 0;
    check_files();
    if (screen.full_screen_menu()) {
      if (tui_state.windows.count != 0) fail("a full screen's menu waits with a window open");
      last_menu_was_top_level_ = screen.top_level_menu();
      note_the_file_open(screen);
    }
    if (!open_file_.empty() && random_() % OUTSIDE_CHANGE_ONE_IN == 0) change_behind_the_editor();

    if (random_() % FAULTS_CHANGE_ONE_IN == 0) change_file_faults();
    const Prompt prompt = screen.prompt();
    KeyCode key;
    if (random_keys_left_ > 0) {
      key = keys_.next(prompt == Prompt::FILE_NAME);
      --random_keys_left_;
    } else {
      if (++keys_to_leave_ > MOST_KEYS_TO_LEAVE) fail("Esc and no did not lead out of the program");
      key = leaving_key(prompt);
    }
    last_step_ = {prompt, key, false};
    recent_keys_.push_back(key);
    if (recent_keys_.size() > RECENT_KEYS) recent_keys_.pop_front();
    ++totals_.keys;
    terminal_.key(key);
    terminal_.check([this] { at_key_wait(); });
  }

  // Which file an editor has open, as its heading says: the lists of files
  // and the top-level menu have none open.
  void note_the_file_open(const ScreenReading& screen) {
    const std::string& text = screen.text();
    const std::size_t stored = text.find("(stored in ");
    if (stored == std::string::npos) {
      open_file_.clear();
      changed_outside_.clear();
      return;
    }
    const std::size_t from = stored + std::string_view("(stored in ").size();
    open_file_ = text.substr(from, text.find(')', from) - from);
  }

  // Another program replaces the open file with another record, writes
  // into it, or removes it: the editor must not write over it without the
  // question and a y to it.
  void change_behind_the_editor() {
    const auto known = files_.find(open_file_);
    if (known == files_.end()) return;
    std::string content = known->second;
    if (!content.empty()) content[random_() % content.size()] ^= 0x5A;
    std::error_code error;
    switch (random_() % 3) {
      case 0: {
        std::ofstream(".other-program", std::ios::binary) << content;
        std::filesystem::rename(".other-program", open_file_, error);
        if (error) std::filesystem::remove(".other-program", error);
        break;
      }
      case 1: std::ofstream(open_file_, std::ios::binary | std::ios::trunc) << content; break;
      default: std::filesystem::remove(open_file_, error); break;
    }
    files_ = folder_content();
    changed_outside_.insert(open_file_);
    ++totals_.changed_behind;
  }

  // Now and then the writes start or stop failing, as on a full disk or a
  // folder made read-only: a save that fails must leave the file as it was.
  // Or the file system has no unnamed files, and a save's hidden file gets
  // its name before its lock.
  void change_file_faults() {
    platform_state.file_faults = FileFaults{};
    switch (random_() % 8) {
      case 0: platform_state.file_faults.fail_create = true; break;
      case 1:
        platform_state.file_faults.fail_write_after_bytes = static_cast<long>(random_() % sizeof(ContestProgramConfig));
        break;
      case 2: platform_state.file_faults.fail_sync = true; break;
      case 3: platform_state.file_faults.fail_rename = true; break;
      case 4: platform_state.file_faults.noreplace_rename_unsupported = true; break;
      case 5: platform_state.file_faults.unnamed_files_unsupported = true; break;
      default: break;
    }
  }

  // Files change only after a yes to a save or to the start-up's offer to
  // recreate USERCFG.TGM, and by the start-up's creating what is missing;
  // every file written is a whole record, and nothing else appears.
  void check_files() {
    const FolderContent now = folder_content();
    if (now == files_) return;
    for (const auto& [name, content] : files_) {
      if (!now.contains(name)) fail("the entry " + name + " disappeared");
    }
    for (const auto& [name, content] : now) {
      const auto before = files_.find(name);
      if (before != files_.end() && before->second == content) continue;
      if (name.starts_with(".")) fail("a hidden file stayed: " + name);
      const bool options = is_global_options_file(name);
      if (!allows_writing()) fail(name + " changed without a yes");
      if (changed_outside_.contains(name)) {
        if (last_step_.prompt != Prompt::CHANGED_QUESTION) fail(name + " was written over another program's change");
        changed_outside_.erase(name);
      }
      if (content.size() != (options ? sizeof(GlobalOptions) : sizeof(ContestProgramConfig))) {
        fail(name + " is not a whole record: " + std::to_string(content.size()) + " bytes");
      }
      ++totals_.files_written;
    }
    files_ = now;
  }

  bool allows_writing() const {
    switch (last_step_.prompt) {
      case Prompt::RECREATE_QUESTION:
        return last_step_.key != 'n' && last_step_.key != 'N' && last_step_.key != KEY_ESC &&
               last_step_.key != KEY_CTRL_C;
      case Prompt::SAVE_QUESTION: return agrees_by_default(last_step_.key);
      case Prompt::OVERWRITE_QUESTION:
      case Prompt::CHANGED_QUESTION: return agrees_only_with_y(last_step_.key);
      case Prompt::FILE_NAME: return last_step_.key == KEY_ENTER;
      default: return last_step_.start_up;
    }
  }

  [[noreturn]] void fail(const std::string& what) const {
    std::ostringstream message;
    message << what << "\nlast keys:";
    for (const KeyCode key : recent_keys_) message << " [" << key_name(key) << "]";
    message << "\nscreen at the last wait:\n" << last_screen_;
    throw SoakFault(message.str());
  }

  struct Step {
    Prompt prompt;
    KeyCode key;
    bool start_up;  // before the first key: the start-up check may create files
  };

  std::mt19937 random_;
  KeyMix keys_;
  testing::ScriptedTerminal terminal_;
  std::uint64_t random_keys_left_;
  int keys_to_leave_ = 0;
  SoakTotals& totals_;
  FolderContent files_;
  Step last_step_{Prompt::OTHER, 0, true};
  std::string last_screen_;
  bool last_menu_was_top_level_ = false;
  std::string open_file_;                  // the file an editor has open, by its heading
  std::set<std::string> changed_outside_;  // open files another program changed since
  std::deque<KeyCode> recent_keys_;
};

}  // namespace

void soak_run(std::uint32_t seed, std::uint64_t run, std::uint64_t random_keys, SoakTotals& totals) {
  Run(seed, run, random_keys, totals).go();
  ++totals.runs;
}

}  // namespace keytune::soak
