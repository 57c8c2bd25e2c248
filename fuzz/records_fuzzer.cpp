// Option files holding any bytes. Every text the screens build from a
// record (the option lines of both editors, the CW key texts, key names,
// Morse code texts) ends within its buffer and fits its line; and a record
// loaded, saved unchanged and loaded again is the record as read, apart from
// the CW table that every save prepares.
//
// Input: the first byte chooses a global options (even) or contest-program
// (odd) record; the rest are its first bytes, the missing ones zero.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "config/contest_option_lines.h"
#include "config/contest_program.h"
#include "config/cw_table.h"
#include "config/file_store.h"
#include "config/global_option_lines.h"
#include "config/global_options.h"
#include "config/morse_code.h"
#include "config/record_image.h"
#include "editors/cw_characters/cw_key_text.h"
#include "editors/editors_state.h"
#include "editors/record_files.h"
#include "keys/key_names.h"
#include "platform/terminal.h"
#include "support/record_bytes.h"
#include "support/scripted_terminal.h"

namespace {

using namespace keytune;

constexpr const char* CONTEST_FILE = "FUZZ.TGM";
constexpr std::size_t LONGEST_KEY_TEXT = 40;

[[noreturn]] void fault(const char* what, long detail = 0) {
  __builtin_printf("records: %s (%ld)\n", what, detail);
  std::abort();
}

// A line of the menu: terminated within its buffer, no longer than allowed.
void check_line(const char (&line)[OPTION_LINE_SIZE], std::size_t longest, int row) {
  if (std::memchr(line, '\0', OPTION_LINE_SIZE) == nullptr) fault("an option line without its end", row);
  if (std::strlen(line) > longest) fault("an option line too long", row);
}

void check_global_lines(const GlobalOptions& options) {
  char line[OPTION_LINE_SIZE];
  for (const OptionsMode mode : {OptionsMode::GLOBAL, OptionsMode::PROGRAM_SPECIFIC}) {
    for (int row = 0; row < GLOBAL_OPTION_ROWS; ++row) {
      global_option_line(options, row, mode, line);
      check_line(line, 60, row);
    }
  }
}

void check_contest_lines(const ContestProgramConfig& program) {
  char line[OPTION_LINE_SIZE];
  for (int item = 0; item < CONTEST_OPTION_ITEMS; ++item) {
    contest_option_line(program, item, line);
    check_line(line, 78, item);
  }
}

// The texts of every CW key value the table view shows, at the widths it
// asks for and at any other.
void check_cw_texts(const CwSettings& settings) {
  editors_state.cw_editor.working_copy = settings;
  const auto check = [](std::uint16_t value, std::uint16_t maxlen) {
    const std::size_t length = cw_key_text(value, maxlen).size();
    const std::size_t longest = is_key_sequence_ref(value)
                                    ? std::max<std::size_t>(std::min<std::size_t>(maxlen, LONGEST_KEY_TEXT), 10)
                                    : LONGEST_KEY_NAME;
    if (length > longest) fault("a CW key text too long", value);
  };
  for (const le_u16& value : settings.cw_table) {
    check(value, 40);
    check(value, static_cast<std::uint16_t>(value >> 9));
  }
  for (const UserCwChar& user : settings.user_cw_chars) {
    check(user.key, 40);
    check(user.key, 17);
    const MorseCode code = user.code;
    const std::string text = morse_to_text(code);
    if (text.size() > MORSE_MAX_ELEMENTS) fault("a Morse text too long", code);
    if (code != 0xFFFF && text_to_morse(text) != code) fault("a Morse text that reads back as another code", code);
  }
}

// Every 16-bit word of the image, wherever it lies, as a key name.
void check_key_names(std::span<const std::byte> image) {
  for (std::size_t i = 0; i + 1 < image.size(); ++i) {
    const auto code =
        static_cast<KeyCode>(std::to_integer<unsigned>(image[i]) | std::to_integer<unsigned>(image[i + 1]) << 8);
    if (key_name(code).size() > LONGEST_KEY_NAME) fault("a key name too long", code);
  }
}

void write_image(const char* name, std::span<const std::byte> image) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  if (!file.good()) fault("the fuzz folder cannot be written");
}

std::string file_content(const char* name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Saves the record as read and reads it back. The file is the record with
// its CW table prepared, a second preparation changes nothing, and the
// folder holds the file alone.
template <typename Record, typename Load, typename Save, typename SettingsOf>
void check_round_trip(const char* name, const Record& image, Load load, Save save, SettingsOf settings_of) {
  write_image(name, image_bytes(image));
  Record loaded{};
  if (!load(loaded) || images_differ(loaded, image)) fault("a whole record did not load as it is");
  Record expected = image;
  normalise_cw_table(settings_of(expected));
  Record twice = expected;
  normalise_cw_table(settings_of(twice));
  if (images_differ(twice, expected)) fault("preparing the CW table twice changes it again");

  if (!save(loaded)) fault("an unchanged record could not be saved");
  if (images_differ(loaded, expected)) fault("the saved record is not the prepared one");
  if (file_content(name) != image_string(expected)) fault("the file is not the prepared record");
  Record again{};
  if (!load(again) || images_differ(again, expected)) fault("the saved record does not load back");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
  if (entries != 1) fault("a save left another file in the folder", entries);
  std::filesystem::remove(name);
}

template <typename Record>
Record record_from(const std::uint8_t* data, std::size_t size) {
  Record record{};
  std::memcpy(&record, data, std::min(size, sizeof record));
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Files go to a folder of their own, in memory where the system has one.
  const std::filesystem::path base =
      std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string folder = (base / "keytune-records-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) fault("no folder for the files");
  std::filesystem::current_path(folder);
  static const std::filesystem::path made = folder;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
  });
  // Loads and saves of whole records in a folder of our own show no box;
  // one that does waits for a key the script does not hold, and fails.
  static testing::ScriptedTerminal terminal;
  attach_terminal(terminal);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  try {
    if ((data[0] & 1) == 0) {
      const auto options = record_from<GlobalOptions>(data + 1, size - 1);
      check_global_lines(options);
      check_cw_texts(options.cw_settings);
      check_key_names(image_bytes(options));
      check_round_trip(
          GLOBAL_OPTIONS_FILE, options, [](GlobalOptions& r) { return load_global_options(r); },
          [](GlobalOptions& r) { return save_global_options(r); },
          [](GlobalOptions& r) -> CwSettings& { return r.cw_settings; });
    } else {
      const auto program = record_from<ContestProgramConfig>(data + 1, size - 1);
      check_contest_lines(program);
      check_global_lines(program.program_options);
      check_cw_texts(program.program_options.cw_settings);
      check_key_names(image_bytes(program));
      check_round_trip(
          CONTEST_FILE, program, [](ContestProgramConfig& r) { return load_contest_program(CONTEST_FILE, r); },
          [](ContestProgramConfig& r) { return save_contest_program(CONTEST_FILE, r); },
          [](ContestProgramConfig& r) -> CwSettings& { return r.program_options.cw_settings; });
    }
  } catch (const testing::ScriptEnded&) {
    fault("an error box over a whole record");
  }
  return 0;
}
