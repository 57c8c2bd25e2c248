#pragma once
// The DOS file services over the current directory, mapped the way a DOS
// emulator maps a host folder: names are looked up without regard to case,
// and the directory search shows only files that DOS could have named.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keytune {

enum class ReadResult {
  read,
  cannot_open,  // missing, not a regular file, unreadable, or not a plain name
  too_short,    // opened, but the whole prefix could not be read
};

enum class WriteResult {
  written,
  cannot_create,  // not a plain name, not a regular file, or no temporary file
  cannot_write,   // writing, flushing or renaming failed; the old file is as it was
};

// Faults that tests inject into replace_file; all off in the program.
struct FileFaults {
  bool fail_create = false;
  long fail_write_after_bytes = -1;  // a write of more bytes stops after these, then fails
  bool fail_sync = false;
  bool fail_rename = false;
};

extern FileFaults file_faults;

// Reads the first destination.size() bytes of the file; later bytes are
// ignored. destination changes only when the result is read.
ReadResult read_file_prefix(std::string_view name, std::span<std::byte> destination);

// Replaces the file's whole content atomically: the file keeps its host
// spelling and mode, and is never left cut short.
WriteResult replace_file(std::string_view name, std::span<const std::byte> content);

// Whether the directory holds an entry of this name, of any kind, looked
// up as read_file_prefix looks it up.
bool file_exists(std::string_view name);

// Whether DOS could have given the name (1-8 characters, a point, 1-3
// characters, all from the DOS name set): the names the search shows.
bool is_dos_file_name(std::string_view name);

// The regular files that match "*.EXT" or "NAME.EXT", in upper case and in
// byte order, each 8.3 name once. Hidden files and names that are not 8.3
// names are not shown.
std::vector<std::string> find_files(std::string_view pattern);

}  // namespace keytune
