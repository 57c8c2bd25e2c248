#include "platform/posix/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace keytune {
namespace {

constexpr std::string_view HIDDEN_PREFIX = ".keytune-";
constexpr std::string_view NAME_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t RANDOM_LETTERS = 6;
// Names are drawn at random from 62^6; a clash is all but impossible, and a
// few tries are plenty.
constexpr int NAME_TRIES = 16;

// The name of the save under way, for the signal handlers: written only
// while the signals are held off, so that a handler never sees half of it.
struct NotedSave {
  char path[PATH_MAX];
  volatile sig_atomic_t noted;
};
NotedSave noted_save;

bool note(const std::string& path) {
  if (path.size() >= sizeof noted_save.path) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(noted_save.path, path.c_str(), path.size() + 1);
  noted_save.noted = 1;
  return true;
}

void forget_note() { noted_save.noted = 0; }

bool is_hidden_name(std::string_view name) {
  return name.size() == HIDDEN_PREFIX.size() + RANDOM_LETTERS && name.starts_with(HIDDEN_PREFIX) &&
         std::ranges::all_of(name.substr(HIDDEN_PREFIX.size()),
                             [](char c) { return NAME_LETTERS.find(c) != std::string_view::npos; });
}

std::string random_hidden_name() {
  std::string name(HIDDEN_PREFIX);
  for (std::size_t i = 0; i < RANDOM_LETTERS; ++i) {
    name += NAME_LETTERS[arc4random_uniform(static_cast<std::uint32_t>(NAME_LETTERS.size()))];
  }
  return name;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name still leads to the file open on the descriptor.
bool still_named(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && same_file(held, named);
}

// A file system without locks gives nobody a lock: another KEYTUNE cannot
// take the file for a leftover either.
bool locks_unsupported() { return errno != EWOULDBLOCK && errno != EINTR; }

struct Created {
  int fd;
  int lock_fd;
  std::string path;
};

// The file, locked and named, with its noted name. The lock lives on a
// second descriptor, so that closing the one written through can report a
// failed write while the file stays locked.
std::optional<Created> keep(int fd, std::string path) {
  const int lock_fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (lock_fd >= 0) return Created{fd, lock_fd, std::move(path)};
  const SignalsHeld held;
  unlink(path.c_str());
  forget_note();
  close(fd);
  return std::nullopt;
}

// O_TMPFILE: the file has no name until it is linked, and by then it is
// locked, so that no other KEYTUNE can ever see it unlocked. Fails where the
// file system has no unnamed files or /proc is missing.
std::optional<Created> create_unnamed_then_link(const std::filesystem::path& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  if (flock(fd, LOCK_EX) != 0 && !locks_unsupported()) {
    close(fd);
    return std::nullopt;
  }
  char own_path[64];
  std::snprintf(own_path, sizeof own_path, "/proc/self/fd/%d", fd);
  for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
    std::string path = (folder / random_hidden_name()).string();
    bool linked = false;
    int error = 0;
    {
      const SignalsHeld held;
      linked = note(path) && linkat(AT_FDCWD, own_path, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
      if (!linked) {
        error = errno;
        forget_note();
      }
    }
    if (linked) return keep(fd, std::move(path));
    if (error != EEXIST) break;
  }
  close(fd);
  return std::nullopt;
}

// A named file, locked just after it appeared. Another KEYTUNE starting
// meanwhile may take it for a leftover in that moment, and then removes it:
// the lock is not ours, or the name leads elsewhere, and a fresh file is made.
std::optional<Created> create_then_lock(const std::filesystem::path& folder) {
  for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
    std::string path = (folder / (std::string(HIDDEN_PREFIX) + "XXXXXX")).string();
    int fd = -1;
    {
      const SignalsHeld held;
      fd = mkostemp(path.data(), O_CLOEXEC);
      if (fd >= 0 && !note(path)) {
        unlink(path.c_str());
        close(fd);
        return std::nullopt;
      }
    }
    if (fd < 0) return std::nullopt;
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0 || locks_unsupported();
    if (locked && still_named(fd, path)) return keep(fd, std::move(path));
    // Not ours to remove any more: the other KEYTUNE does.
    {
      const SignalsHeld held;
      forget_note();
    }
    close(fd);
  }
  return std::nullopt;
}

// Removes the entry if it is a hidden file of a save that no process holds.
// The name is checked to lead to the locked file again just before it is
// removed: a save that ended meanwhile has given its file another name.
void remove_if_abandoned(const std::string& name) {
  struct stat entry {};
  if (lstat(name.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) return;
  constexpr int FLAGS = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = open(name.c_str(), O_RDONLY | FLAGS);
  // The file of a save has the mode of the file it replaces, which may let
  // its owner write but not read.
  if (fd < 0) fd = open(name.c_str(), O_WRONLY | FLAGS);
  if (fd < 0) return;
  struct stat held {};
  if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(fd, name)) {
    unlink(name.c_str());
  }
  close(fd);
}

}  // namespace

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

std::optional<TemporaryFile> TemporaryFile::create(const std::filesystem::path& folder, bool unnamed_first) {
  std::optional<Created> created = unnamed_first ? create_unnamed_then_link(folder) : std::nullopt;
  if (!created) created = create_then_lock(folder);
  if (!created) return std::nullopt;
  return TemporaryFile(created->fd, created->lock_fd, std::move(created->path));
}

TemporaryFile::TemporaryFile(int fd, int lock_fd, std::string path)
    : fd_(fd), lock_fd_(lock_fd), path_(std::move(path)) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      lock_fd_(std::exchange(other.lock_fd_, -1)),
      path_(std::move(other.path_)),
      hidden_(std::exchange(other.hidden_, false)) {}

TemporaryFile::~TemporaryFile() {
  // Removed while still locked: another KEYTUNE that opened the name just
  // before finds it gone once it has the lock.
  if (hidden_) {
    const SignalsHeld held;
    unlink(path_.c_str());
    forget_note();
  }
  if (fd_ >= 0) close(fd_);
  if (lock_fd_ >= 0) close(lock_fd_);
}

bool TemporaryFile::close_for_writing() { return close(std::exchange(fd_, -1)) == 0; }

void TemporaryFile::named() {
  hidden_ = false;
  forget_note();
}

// Only async-signal-safe calls.
void remove_unfinished_save() {
  if (noted_save.noted) unlink(noted_save.path);
}

void remove_unlocked_hidden_files() {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir("."), closedir);
  if (!directory) return;
  while (const dirent* entry = readdir(directory.get())) {
    if (is_hidden_name(entry->d_name)) names.emplace_back(entry->d_name);
  }
  for (const std::string& name : names) remove_if_abandoned(name);
}

}  // namespace keytune
