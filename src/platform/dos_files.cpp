#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <ranges>
#include <tuple>
#include <utility>

#include "platform/platform_state.h"
#include "platform/temporary_file.h"

namespace keytune {

namespace {

char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_ascii(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), [](char c) { return upper_ascii(c); });
  return upper;
}

// A name of a file in the current directory and nowhere else.
bool is_plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == name.npos;
}

bool is_dos_name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

bool is_dos_name(std::string_view name) {
  const std::size_t point = name.find('.');
  if (point == name.npos || point < 1 || point > 8) return false;
  const std::string_view base = name.substr(0, point);
  const std::string_view extension = name.substr(point + 1);
  return !extension.empty() && extension.size() <= 3 && std::ranges::all_of(base, is_dos_name_character) &&
         std::ranges::all_of(extension, is_dos_name_character);
}

// Among host names that differ from the wanted one only in case, its exact
// spelling opens first, then the first in byte order, so that every run picks
// the same file.
bool opens_before(std::string_view candidate, std::string_view current, std::string_view wanted) {
  return current != wanted && (candidate == wanted || candidate < current);
}

template <typename Spellings>
std::optional<std::string_view> first_to_open(const Spellings& spellings, std::string_view wanted) {
  std::optional<std::string_view> found;
  for (std::string_view spelling : spellings) {
    if (!found || opens_before(spelling, *found, wanted)) found = spelling;
  }
  return found;
}

// The order of names to DOS, so that all spellings of a name lie together.
bool case_blind_less(std::string_view a, std::string_view b) {
  return std::ranges::lexicographical_compare(a, b, [](char x, char y) {
    return static_cast<unsigned char>(upper_ascii(x)) < static_cast<unsigned char>(upper_ascii(y));
  });
}

// Visits every name in the current directory; false when the directory
// could not be read to its end.
template <typename Visit>
bool for_each_directory_name(Visit visit) {
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir("."), closedir);
  if (!directory) return false;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(directory.get());
    if (entry == nullptr) return errno == 0;
    visit(std::string_view(entry->d_name));
  }
}

struct HostLookup {
  std::optional<std::string> found;  // the host spelling of the name
  bool complete = false;             // the whole directory was read, so nothing found means none
};

HostLookup look_up(std::string_view name) {
  HostLookup lookup;
  lookup.complete = for_each_directory_name([&](std::string_view entry) {
    if (same_ignoring_case(entry, name) && (!lookup.found || opens_before(entry, *lookup.found, name))) {
      lookup.found = entry;
    }
  });
  return lookup;
}

// The host file that the DOS name stands for. In a directory that may be
// searched but not listed, only the name's own spelling can be found. The
// exact spelling always wins, so it needs no search of the folder, which
// keeps a folder of many files quick to list.
bool exists_as_spelt(const std::string& name) {
  struct stat status {};
  return lstat(name.c_str(), &status) == 0;
}

std::string host_name(std::string_view name) {
  const std::string exact(name);
  if (exists_as_spelt(exact)) return exact;
  return look_up(name).found.value_or(exact);
}

bool is_regular_file(const std::string& host) {
  struct stat status {};
  return stat(host.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The written file takes over what the user set up on the file it
// replaces. Only root may give a file away; an ordinary user may still keep
// a group he belongs to, and otherwise the file becomes his.
bool take_over_owner_and_mode(int fd, const struct stat& replaced) {
  if (fchown(fd, replaced.st_uid, replaced.st_gid) != 0)
    std::ignore = fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
  // After the owner, whose change clears the set-user-ID and set-group-ID bits.
  return fchmod(fd, replaced.st_mode & 07777) == 0;
}

bool write_all(int fd, std::span<const std::byte> content) {
  const long limit = platform_state.file_faults.fail_write_after_bytes;
  const bool cut = limit >= 0 && static_cast<std::size_t>(limit) < content.size();
  const std::span<const std::byte> allowed = cut ? content.first(static_cast<std::size_t>(limit)) : content;
  std::size_t done = 0;
  while (done < allowed.size()) {
    const ssize_t count = write(fd, allowed.data() + done, allowed.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return !cut;
}

// Gives the written file the name only while nothing else has it.
WriteResult name_new_file(const std::string& temporary, const std::string& target) {
  if (!platform_state.file_faults.noreplace_rename_unsupported) {
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return WriteResult::written;
    }
    if (errno == EEXIST) return WriteResult::cannot_create;
    if (errno != EINVAL && errno != ENOSYS) return WriteResult::cannot_write;
  }
  // A second name cannot replace anything either, on file systems such as
  // NFS that have no such rename.
  if (link(temporary.c_str(), target.c_str()) != 0) {
    return errno == EEXIST ? WriteResult::cannot_create : WriteResult::cannot_write;
  }
  unlink(temporary.c_str());
  return WriteResult::written;
}

// So that the new name survives a crash as well as the content does. A
// folder that may not be read cannot be flushed; the file is in place
// all the same.
void flush_folder(const std::filesystem::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Writes the content into a hidden temporary file in the folder, flushed,
// and gives it the name: over the file `replaced` describes, or where
// nothing has the name yet. Any failure, and any signal that ends the
// program meanwhile, removes the temporary file.
WriteResult write_named_file(const std::filesystem::path& folder, const std::string& name,
                             std::span<const std::byte> content, const struct stat* replaced) {
  if (platform_state.file_faults.fail_create) return WriteResult::cannot_create;
  // A dot-file, so that no directory search shows it while it exists.
  std::optional<TemporaryFile> temporary =
      TemporaryFile::create(folder, !platform_state.file_faults.unnamed_files_unsupported);
  if (!temporary) return WriteResult::cannot_create;
  const int fd = temporary->fd();
  if (!(replaced ? take_over_owner_and_mode(fd, *replaced) : fchmod(fd, new_file_mode()) == 0)) {
    return WriteResult::cannot_create;
  }
  const bool flushed = write_all(fd, content) && !platform_state.file_faults.fail_sync && fsync(fd) == 0;
  const bool closed = temporary->close_for_writing();
  if (!flushed || !closed || platform_state.file_faults.fail_rename) return WriteResult::cannot_write;
  if (platform_state.file_faults.before_naming) platform_state.file_faults.before_naming();
  const std::string target = (folder / name).string();
  WriteResult result = WriteResult::cannot_write;
  {
    const SignalsHeld held;
    if (!replaced) {
      result = name_new_file(temporary->path(), target);
    } else if (rename(temporary->path().c_str(), target.c_str()) == 0) {
      result = WriteResult::written;
    }
    if (result == WriteResult::written) temporary->named();
  }
  if (result != WriteResult::written) return result;
  flush_folder(folder);
  return WriteResult::written;
}

// Where a save of the host file writes: the file itself, or the file a
// symbolic link leads to, in that file's folder, so that the link stays a
// link. None for a dangling link or a loop.
std::optional<std::filesystem::path> save_target(const std::string& host, const struct stat& entry) {
  if (!S_ISLNK(entry.st_mode)) return std::filesystem::path(".") / host;
  const std::unique_ptr<char, void (*)(void*)> target(realpath(host.c_str(), nullptr), free);
  if (!target) return std::nullopt;
  return std::filesystem::path(target.get());
}

bool matches(std::string_view dos_name, std::string_view pattern) {
  if (pattern.starts_with("*.")) return dos_name.substr(dos_name.find('.') + 1) == pattern.substr(2);
  return dos_name == pattern;
}

// Reads the prefix of the host file, which a DOS name stands for.
ReadResult read_host_prefix(const std::string& host, std::span<std::byte> destination) {
  // Checked before opening too, so that no device or FIFO is ever opened.
  struct stat status {};
  if (stat(host.c_str(), &status) != 0) return errno == ENOENT ? ReadResult::no_file : ReadResult::unreadable;
  if (!S_ISREG(status.st_mode)) return ReadResult::no_file;
  const int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::no_file : ReadResult::unreadable;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return ReadResult::no_file;
  }
  std::vector<std::byte> prefix(destination.size());
  std::size_t done = 0;
  while (done < prefix.size()) {
    const ssize_t count = read(fd, prefix.data() + done, prefix.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  close(fd);
  if (done < prefix.size()) return ReadResult::too_short;
  std::ranges::copy(prefix, destination.begin());
  return ReadResult::read;
}

}  // namespace

const std::vector<std::string>& FolderIndex::names() {
  if (!read_) {
    // A folder that cannot be read to its end gives what could be read.
    for_each_directory_name([&](std::string_view entry) { names_.emplace_back(entry); });
    std::ranges::sort(names_, case_blind_less);
    read_ = true;
  }
  return names_;
}

std::optional<std::string_view> FolderIndex::spelling_of(std::string_view name) {
  const auto [first, last] = std::ranges::equal_range(names(), name, case_blind_less);
  return first_to_open(std::ranges::subrange(first, last), name);
}

ReadResult read_file_prefix(std::string_view name, std::span<std::byte> destination) {
  if (!is_plain_name(name)) return ReadResult::no_file;
  return read_host_prefix(host_name(name), destination);
}

ReadResult read_file_prefix(std::string_view name, std::span<std::byte> destination, FolderIndex& folder) {
  if (!is_plain_name(name)) return ReadResult::no_file;
  const std::string exact(name);
  if (exists_as_spelt(exact)) return read_host_prefix(exact, destination);
  if (const std::optional<std::string_view> spelling = folder.spelling_of(name)) {
    const ReadResult result = read_host_prefix(std::string(*spelling), destination);
    if (result != ReadResult::no_file) return result;
  }
  // Not among the names read, or gone since: looked for in the folder
  // itself, as without an index, so that another spelling still opens.
  return read_host_prefix(host_name(name), destination);
}

WriteResult replace_file(std::string_view name, std::span<const std::byte> content) {
  if (!is_plain_name(name)) return WriteResult::cannot_create;
  const std::string host = host_name(name);
  struct stat entry {};
  if (lstat(host.c_str(), &entry) != 0) {
    return errno == ENOENT ? create_file(name, content) : WriteResult::cannot_create;
  }
  const std::optional<std::filesystem::path> target = save_target(host, entry);
  struct stat status {};
  // A file that could not be opened for writing is not replaced either,
  // although its folder would allow the rename.
  if (!target || stat(target->c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) {
    return WriteResult::cannot_create;
  }
  return write_named_file(target->parent_path(), target->filename().string(), content, &status);
}

WriteResult create_file(std::string_view name, std::span<const std::byte> content) {
  if (!is_plain_name(name)) return WriteResult::cannot_create;
  // A file of another spelling in a folder that cannot be listed would
  // open after the new one, as if replaced by it.
  const HostLookup lookup = look_up(name);
  if (!lookup.complete || lookup.found) return WriteResult::cannot_create;
  return write_named_file(".", std::string(name), content, nullptr);
}

bool file_exists(std::string_view name) {
  if (!is_plain_name(name)) return false;
  struct stat status {};
  return lstat(host_name(name).c_str(), &status) == 0;
}

std::optional<FileStamp> file_stamp(std::string_view name) {
  if (!is_plain_name(name)) return std::nullopt;
  struct stat status {};
  if (stat(host_name(name).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                   static_cast<std::uint64_t>(status.st_size)};
}

bool is_dos_file_name(std::string_view name) { return is_dos_name(name); }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return upper_ascii(x) == upper_ascii(y); });
}

std::vector<std::string> find_files(std::string_view pattern) {
  FolderIndex folder;
  return find_files(pattern, folder);
}

std::vector<std::string> find_files(std::string_view pattern, FolderIndex& folder) {
  const std::string wanted = upper_ascii(pattern);
  const std::vector<std::string>& names = folder.names();
  std::vector<std::string> found;
  for (auto spellings = names.begin(); spellings != names.end();) {
    const auto end = std::find_if(spellings + 1, names.end(),
                                  [&](const std::string& name) { return case_blind_less(*spellings, name); });
    // The spellings of one name are all DOS names or none.
    if (is_dos_name(*spellings)) {
      std::string dos_name = upper_ascii(*spellings);
      if (matches(dos_name, wanted) &&
          is_regular_file(std::string(*first_to_open(std::ranges::subrange(spellings, end), dos_name)))) {
        found.push_back(std::move(dos_name));
      }
    }
    spellings = end;
  }
  return found;
}

}  // namespace keytune
