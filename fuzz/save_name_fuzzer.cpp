// The file name a user types when saving a new contest program, whatever
// keys that takes: the editor is left with Esc, the save question answered
// yes, the keys typed into the name, Enter and yes to an overwrite question,
// then Esc and N until it returns. Whatever happened, the folder holds only
// files the selection list shows, none of them hidden, every new one a
// whole record, the global options were not written over, and nothing
// appeared beside the folder.
//
// Input: keys, one byte each; a 0 byte makes the next byte the scan code
// of an extended key.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "config/contest_program.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "editors/contest_program/contest_program_editor.h"
#include "editors/editors_state.h"
#include "platform/dos_files.h"
#include "platform/terminal.h"
#include "support/scripted_terminal.h"

namespace {

using namespace keytune;
namespace fs = std::filesystem;

constexpr int LEAVING_ROUNDS = 6;

// The folder's files at the start of every run: the two a program has, and
// one in lower case that the list shows in upper case.
const std::vector<std::string> FIRST_FILES = {"USERCFG.TGM", "CT.TGM", "old.tgm"};

fs::path parent;  // holds the folder and nothing else

[[noreturn]] void fault(const std::string& what) {
  __builtin_printf("save name: %s\n", what.c_str());
  std::abort();
}

template <typename Record>
void write_record(const std::string& name, const Record& record) {
  const auto bytes = image_bytes(record);
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file.good()) fault("the fuzz folder cannot be written");
}

void set_up_folder() {
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  write_record(FIRST_FILES[0], DEFAULT_GLOBAL_OPTIONS);
  write_record(FIRST_FILES[1], DEFAULT_CONTEST_PROGRAM);
  write_record(FIRST_FILES[2], DEFAULT_CONTEST_PROGRAM);
}

std::string upper_case(std::string name) {
  for (char& c : name) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return name;
}

void check_folder(const FileNameSlot& slot) {
  const std::vector<std::string> found = find_files("*.TGM");
  const std::set<std::string> listed(found.begin(), found.end());
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".")) fault("a hidden file: " + name);
    if (!listed.contains(upper_case(name))) fault("a file the list does not show: " + name);
    if (!entry.is_regular_file()) fault("not a file: " + name);
    if (name == FIRST_FILES[0]) {
      if (entry.file_size() != sizeof(GlobalOptions)) fault("the global options were written over");
    } else if (entry.file_size() != sizeof(ContestProgramConfig)) {
      fault("a file that is no whole record: " + name);
    }
  }
  int beside = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(parent)) ++beside;
  if (beside != 1) fault("something was created outside the folder");
  if (slot[0] != '\0' && !is_dos_file_name(slot.data())) fault("the slot names a file the list would not show");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "keytune-save-name-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) fault("no folder for the files");
  parent = pattern;
  fs::create_directory(parent / "folder");
  fs::current_path(parent / "folder");
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(parent, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  set_up_folder();
  reset_program_state();
  testing::ScriptedTerminal terminal;
  attach_terminal(terminal);
  terminal.press({"Esc", "y"});
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) {
      terminal.key(data[i]);
    } else if (i + 1 < size) {
      terminal.key(extended_key_code(data[++i]));
    }
  }
  terminal.press({"Enter", "y"});
  for (int round = 0; round < LEAVING_ROUNDS; ++round) terminal.press({"Esc", "n"});

  FileNameSlot slot{};
  try {
    edit_contest_program(slot);
  } catch (const testing::ScriptEnded&) {
    // Keys such as Ctrl-Z in a dialog can keep the editor open; what was
    // saved by then is checked all the same.
  } catch (const testing::ProcessExited& exit) {
    fault("the program ended with " + std::to_string(exit.code));
  }
  check_folder(slot);
  return 0;
}
