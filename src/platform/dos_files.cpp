#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>

namespace keytune {

FileFaults file_faults;

namespace {

char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_ascii(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), [](char c) { return upper_ascii(c); });
  return upper;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return upper_ascii(x) == upper_ascii(y); });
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

template <typename Visit>
void for_each_directory_name(Visit visit) {
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir("."), closedir);
  if (!directory) return;
  while (const dirent* entry = readdir(directory.get())) visit(std::string_view(entry->d_name));
}

// The host file that the DOS name stands for; the name itself when none exists.
std::string host_name(std::string_view name) {
  std::optional<std::string> found;
  for_each_directory_name([&](std::string_view entry) {
    if (same_ignoring_case(entry, name) && (!found || opens_before(entry, *found, name))) found = entry;
  });
  return found.value_or(std::string(name));
}

bool is_regular_file(const std::string& host) {
  struct stat status {};
  return stat(host.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The mode for the file that replaces the target: the target's own, or what
// an ordinary create would give a new file. None when the target is no
// regular file or may not be written.
std::optional<mode_t> replacement_mode(const std::string& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) == 0) {
    // A file that could not be opened for writing is not replaced either,
    // although the folder would allow the rename.
    if (!S_ISREG(status.st_mode) || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return std::nullopt;
    return status.st_mode & 07777;
  }
  if (errno != ENOENT) return std::nullopt;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool write_all(int fd, std::span<const std::byte> content) {
  const long limit = file_faults.fail_write_after_bytes;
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

bool matches(std::string_view dos_name, std::string_view pattern) {
  if (pattern.starts_with("*.")) return dos_name.substr(dos_name.find('.') + 1) == pattern.substr(2);
  return dos_name == pattern;
}

}  // namespace

ReadResult read_file_prefix(std::string_view name, std::span<std::byte> destination) {
  if (!is_plain_name(name)) return ReadResult::cannot_open;
  const std::string host = host_name(name);
  // Checked before opening too, so that no device or FIFO is ever opened.
  if (!is_regular_file(host)) return ReadResult::cannot_open;
  const int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return ReadResult::cannot_open;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return ReadResult::cannot_open;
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

WriteResult replace_file(std::string_view name, std::span<const std::byte> content) {
  if (!is_plain_name(name)) return WriteResult::cannot_create;
  const std::string target = host_name(name);
  const std::optional<mode_t> mode = replacement_mode(target);
  if (!mode || file_faults.fail_create) return WriteResult::cannot_create;
  // A dot-file, so that no directory search shows it while it exists.
  char temporary[] = ".keytune-XXXXXX";
  const int fd = mkostemp(temporary, O_CLOEXEC);
  if (fd < 0) return WriteResult::cannot_create;
  if (fchmod(fd, *mode) != 0) {
    close(fd);
    unlink(temporary);
    return WriteResult::cannot_create;
  }
  const bool flushed = write_all(fd, content) && !file_faults.fail_sync && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!flushed || !closed || file_faults.fail_rename || rename(temporary, target.c_str()) != 0) {
    unlink(temporary);
    return WriteResult::cannot_write;
  }
  return WriteResult::written;
}

bool file_exists(std::string_view name) {
  if (!is_plain_name(name)) return false;
  struct stat status {};
  return lstat(host_name(name).c_str(), &status) == 0;
}

bool is_dos_file_name(std::string_view name) { return is_dos_name(name); }

std::vector<std::string> find_files(std::string_view pattern) {
  const std::string wanted = upper_ascii(pattern);
  std::map<std::string, std::string> host_of;  // DOS name -> the host file it opens
  for_each_directory_name([&](std::string_view entry) {
    if (!is_dos_name(entry)) return;
    const std::string dos_name = upper_ascii(entry);
    if (!matches(dos_name, wanted)) return;
    const auto [known, inserted] = host_of.try_emplace(dos_name, entry);
    if (!inserted && opens_before(entry, known->second, dos_name)) known->second = entry;
  });
  std::vector<std::string> found;
  for (const auto& [dos_name, host] : host_of) {
    if (is_regular_file(host)) found.push_back(dos_name);
  }
  return found;
}

}  // namespace keytune
