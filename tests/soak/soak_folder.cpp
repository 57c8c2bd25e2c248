/*
 * Fills the current directory with one kind of test folder and snapshots what it holds. Each kind
 * is built by its own put_ function, which writes relative names, so the files land in the folder
 * that SoakFolder's member has made current. Every random choice is drawn from the caller's
 * generator, so the same seed and draw order always rebuild the same folder. folder_content reads
 * back each entry as its bytes or as a short description, keyed by name, so that two snapshots
 * taken before and after a key can be compared directly.
 */
#include "soak/soak_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "support/record_bytes.h"

namespace keytune::soak {
namespace {

namespace fs = std::filesystem;

// Each byte takes the low 8 bits of one draw, so a longer buffer uses more draws and shifts every
// later random choice.
std::string random_bytes(std::mt19937& random, std::size_t size) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A record of random bytes, often with a readable name and the CW settings
// of the defaults, so that the screens show something a user could have.
std::string random_contest_program(std::mt19937& random, int number) {
  // The record is exactly the size of one ContestProgramConfig, so the name and settings written
  // below must fit inside it.
  std::string record = random_bytes(random, sizeof(ContestProgramConfig));
  if (random() % 2 == 0) {
    const std::string name = "Random program " + std::to_string(number);
    // The name and its terminating NUL overwrite the start: "Random program 3" has 16 characters,
    // so 17 bytes are replaced.
    record.replace(0, name.size() + 1, name + '\0');
  }
  if (random() % 3 == 0) {
    // Takes the default options' image from cw_settings to its end and puts it at the same offset
    // inside the record's program_options, so that tail matches the defaults.
    const std::string settings = image_string(DEFAULT_GLOBAL_OPTIONS).substr(offsetof(GlobalOptions, cw_settings));
    record.replace(offsetof(ContestProgramConfig, program_options) + offsetof(GlobalOptions, cw_settings),
                   settings.size(), settings);
  }
  return record;
}

void write(const std::string& name, const std::string& content) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  // The stream state is checked only after the write, so a failure either to open or to write
  // throws with the file's name.
  if (!file.good()) throw std::runtime_error("cannot write " + name);
}

void put_default_files() {
  write("USERCFG.TGM", image_string(DEFAULT_GLOBAL_OPTIONS));
  write("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM));
}

void put_random_records(std::mt19937& random) {
  std::string options = random_bytes(random, sizeof(GlobalOptions));
  // On half of the draws, the first two bytes are set to 01 00 and the rest stay random.
  if (random() % 2 == 0) options.replace(0, 2, std::string("\x01\x00", 2));
  write("USERCFG.TGM", options);
  // Between 1 and 5 program files, numbered from 0.
  const int count = 1 + static_cast<int>(random() % 5);
  for (int number = 0; number < count; ++number) {
    // Names in either case: the folder maps them to DOS names.
    write((number % 2 == 0 ? "RAND" : "rand") + std::to_string(number) + ".TGM",
          random_contest_program(random, number));
  }
}

// Files cut short, too long or empty, entries the search passes over, and
// links, one kind of damage or several.
void put_damaged_files(std::mt19937& random) {
  const std::string options = image_string(DEFAULT_GLOBAL_OPTIONS);
  const std::string program = image_string(DEFAULT_CONTEST_PROGRAM);
  // USERCFG.TGM is damaged in exactly one of four ways: cut to 0 up to size minus 1 bytes,
  // lengthened by 1 to 100 random bytes, made a directory, or written only under a lower-case
  // name.
  switch (random() % 4) {
    case 0: write("USERCFG.TGM", options.substr(0, random() % options.size())); break;
    case 1: write("USERCFG.TGM", options + random_bytes(random, 1 + random() % 100)); break;
    case 2: fs::create_directory("USERCFG.TGM"); break;
    default: write("usercfg.tgm", options); break;
  }
  // The length is between 32 and one byte less than the full image, for example 32 to 99 bytes if
  // the image were 100; the modulo needs an image longer than 32 bytes.
  write("SHORT.TGM", program.substr(0, 32 + random() % (program.size() - 32)));
  // 0 to 31 bytes, which can be an empty file.
  write("TINY.TGM", program.substr(0, random() % 32));
  write("LONG.TGM", program + random_bytes(random, 1 + random() % 200));
  write(".HIDDEN.TGM", program);
  write("TOOLONGNAME.TGM", program);
  write("NOEXT", program);
  fs::create_directory("FOLDER.TGM");
  // LINK.TGM points at a real file; DEAD.TGM points at a name that is never written.
  fs::create_symlink("LONG.TGM", "LINK.TGM");
  fs::create_symlink("NOWHERE.TGM", "DEAD.TGM");
  // A failed mkfifo is reported with its errno rather than silently leaving the pipe out.
  if (mkfifo("PIPE.TGM", 0600) != 0) throw std::system_error(errno, std::generic_category(), "mkfifo");
}

// More programs than the list shows at once, and more than it holds.
void put_many_programs(std::mt19937& random) {
  write("USERCFG.TGM", image_string(DEFAULT_GLOBAL_OPTIONS));
  // Between 14 and 73 program files; about one in four holds random bytes, the rest the default
  // record.
  const int count = 14 + static_cast<int>(random() % 60);
  for (int number = 0; number < count; ++number) {
    write("P" + std::to_string(number) + ".TGM",
          random() % 4 == 0 ? random_contest_program(random, number) : image_string(DEFAULT_CONTEST_PROGRAM));
  }
}

std::string entry_content(const fs::directory_entry& entry) {
  // symlink_status does not follow links, so a link, including a dead one, is recorded by its
  // target's name instead of being opened.
  const fs::file_status status = entry.symlink_status();
  if (fs::is_symlink(status)) return "link to " + fs::read_symlink(entry.path()).string();
  if (fs::is_directory(status)) return "folder";
  if (!fs::is_regular_file(status)) return "special";
  std::ifstream file(entry.path(), std::ios::binary);
  // The whole file is read as raw bytes, so any change to its contents shows up as a different
  // string.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

const char* folder_name(FolderKind kind) {
  switch (kind) {
    case FolderKind::DEFAULT_FILES: return "default files";
    case FolderKind::RANDOM_RECORDS: return "random records";
    case FolderKind::DAMAGED_FILES: return "damaged files";
    case FolderKind::EMPTY: return "empty folder";
    case FolderKind::MANY_PROGRAMS: return "many programs";
  }
  // Reached only for a value outside the five enumerators.
  return "?";
}

SoakFolder::SoakFolder(FolderKind kind, std::mt19937& random) {
  switch (kind) {
    case FolderKind::DEFAULT_FILES: put_default_files(); break;
    case FolderKind::RANDOM_RECORDS: put_random_records(random); break;
    case FolderKind::DAMAGED_FILES: put_damaged_files(random); break;
    case FolderKind::EMPTY: break;
    case FolderKind::MANY_PROGRAMS: put_many_programs(random); break;
  }
}

FolderContent folder_content() {
  FolderContent content;
  // directory_iterator skips "." and "..", and the map sorts entries by name, so equal folders
  // give equal snapshots.
  for (const auto& entry : fs::directory_iterator("."))
    content[entry.path().filename().string()] = entry_content(entry);
  return content;
}

}  // namespace keytune::soak
