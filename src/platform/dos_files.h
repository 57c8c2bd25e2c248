#pragma once
// The DOS file services over the current directory, mapped the way a DOS
// emulator maps a host folder: names are looked up without regard to case,
// and the directory search shows only files that DOS could have named.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keytune {

enum class ReadResult {
  read,
  no_file,     // nothing of that name, a dangling link, no regular file, or not a plain name
  unreadable,  // a regular file is there, but this user may not open it
  too_short,   // opened, but the whole prefix could not be read
};

enum class WriteResult {
  written,
  cannot_create,  // not a plain name, not a regular file, may not be written, or taken
  cannot_write,   // writing, flushing or naming failed; the old file is as it was
};

// Faults that tests inject into the writes (platform_state.file_faults);
// all off in the program.
struct FileFaults {
  bool fail_create = false;
  long fail_write_after_bytes = -1;  // a write of more bytes stops after these, then fails
  bool fail_sync = false;
  bool fail_rename = false;
  bool noreplace_rename_unsupported = false;  // as on a file system without a rename that refuses to replace
  bool unnamed_files_unsupported = false;     // as on a file system without files made nameless (O_TMPFILE)
  void (*before_naming)() = nullptr;  // when the written file is about to take its name, as another program might act
};

// The names of the current directory, read once for a list of its files.
// Every look-up through the same index finds a name stored in another case
// without reading the folder again, which would make a list of many such
// files read the folder once per file. The folder is read on the first
// look-up that needs it (a name stored in its own spelling needs none). A
// name it does not hold, or whose file has gone since, is looked for in the
// folder itself, so that a look-up differs from one without an index only
// where another spelling of the name has appeared since.
class FolderIndex {
 private:
  friend ReadResult read_file_prefix(std::string_view name, std::span<std::byte> destination, FolderIndex& folder);
  friend std::vector<std::string> find_files(std::string_view pattern, FolderIndex& folder);

  const std::vector<std::string>& names();
  // The spelling that opens for the name among those read, if any.
  std::optional<std::string_view> spelling_of(std::string_view name);

  bool read_ = false;
  std::vector<std::string> names_;  // every entry, in case-blind order: a name's spellings side by side
};

// Reads the first destination.size() bytes of the file; later bytes are
// ignored. destination changes only when the result is read.
ReadResult read_file_prefix(std::string_view name, std::span<std::byte> destination);
// The same, with the name looked up in the index.
ReadResult read_file_prefix(std::string_view name, std::span<std::byte> destination, FolderIndex& folder);

// Replaces the file's whole content atomically: the file keeps its host
// spelling and mode, its owner and group as far as this user may set them,
// and is never left cut short. A symbolic
// link stays a link and the file it names is replaced. Where no file has
// the name, creates it as create_file does.
WriteResult replace_file(std::string_view name, std::span<const std::byte> content);

// Whether the directory holds an entry of this name, of any kind, looked
// up as read_file_prefix looks it up.
bool file_exists(std::string_view name);

// Which file a name stands for, and how long it is: a file that another
// program replaced (saved through a new file, as every careful program
// does) has another stamp, and so does one it wrote longer or shorter.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t file = 0;  // the file's number on its device
  std::uint64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file the name opens, following a link as a
// read does; none when there is none.
std::optional<FileStamp> file_stamp(std::string_view name);

// Whether DOS could have given the name (1-8 characters, a point, 1-3
// characters, all from the DOS name set): the names the search shows.
bool is_dos_file_name(std::string_view name);

// Whether two names are the same name to DOS: equal but for the case of
// their letters.
bool same_ignoring_case(std::string_view a, std::string_view b);

// Creates the file with the content, with the mode an ordinary create
// gives. Fails with cannot_create, and changes nothing, where anything has
// the name in any spelling, even when it appears while the file is being
// written, and where the folder cannot be listed to tell.
WriteResult create_file(std::string_view name, std::span<const std::byte> content);

// Removes the hidden files of saves that a run which was killed left in the
// current folder; never the one of a save under way in another program.
void remove_abandoned_saves();

// The regular files that match "*.EXT" or "NAME.EXT", in upper case and in
// byte order, each 8.3 name once. Hidden files and names that are not 8.3
// names are not shown. Of a folder that cannot be listed, only what could
// be read is shown.
std::vector<std::string> find_files(std::string_view pattern);
// The same from the index, so that the files found are then read through it.
std::vector<std::string> find_files(std::string_view pattern, FolderIndex& folder);

}  // namespace keytune
