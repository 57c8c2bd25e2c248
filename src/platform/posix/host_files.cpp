#include "platform/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/platform_state.h"
#include "platform/posix/temporary_file.h"

namespace keytune::host_files {
namespace {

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

}  // namespace

bool is_plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == name.npos;
}

bool for_each_name(const std::function<void(std::string_view name)>& visit) {
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir("."), closedir);
  if (!directory) return false;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(directory.get());
    if (entry == nullptr) return errno == 0;
    visit(std::string_view(entry->d_name));
  }
}

Entry entry(const std::string& host) {
  struct stat status {};
  if (lstat(host.c_str(), &status) == 0) return Entry::present;
  return errno == ENOENT ? Entry::missing : Entry::inaccessible;
}

// Hidden files are dot-files, which have no DOS name.
bool is_listed_file(const std::string& host) {
  struct stat status {};
  return stat(host.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<FileStamp> stamp(const std::string& host) {
  struct stat status {};
  if (stat(host.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                   static_cast<std::uint64_t>(status.st_size)};
}

ReadResult read_prefix(const std::string& host, std::span<std::byte> destination) {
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

WriteResult replace(const std::string& host, std::span<const std::byte> content) {
  struct stat entry {};
  if (lstat(host.c_str(), &entry) != 0) return WriteResult::cannot_create;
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

WriteResult create(const std::string& name, std::span<const std::byte> content) {
  return write_named_file(".", name, content, nullptr);
}

void remove_abandoned_saves() { remove_unlocked_hidden_files(); }

}  // namespace keytune::host_files
