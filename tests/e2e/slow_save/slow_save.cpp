// Loaded into the program under test with LD_PRELOAD, for the tests of
// signals during a save:
// - KEYTUNE_TEST_STALL_NOTE=path: the flush of a regular file first creates
//   the file at path and then waits, until the test removes it or a minute
//   has passed, so that the test can act while the save is under way;
// - KEYTUNE_TEST_NO_UNNAMED_FILES=1: opening with O_TMPFILE fails, as on a
//   file system without unnamed files.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

using OpenFunction = int (*)(const char*, int, ...);
using FsyncFunction = int (*)(int);

template <typename Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool unnamed_files_refused(int flags) {
  const char* refused = getenv("KEYTUNE_TEST_NO_UNNAMED_FILES");
  return (flags & O_TMPFILE) == O_TMPFILE && refused != nullptr && strcmp(refused, "1") == 0;
}

int open_unless_refused(OpenFunction next, const char* path, int flags, va_list arguments) {
  const bool takes_mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  const int mode = takes_mode ? va_arg(arguments, int) : 0;
  if (unnamed_files_refused(flags)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return next(path, flags, mode);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  static const auto next = next_definition<OpenFunction>("open");
  va_list arguments;
  va_start(arguments, flags);
  const int fd = open_unless_refused(next, path, flags, arguments);
  va_end(arguments);
  return fd;
}

int open64(const char* path, int flags, ...) {
  static const auto next = next_definition<OpenFunction>("open64");
  va_list arguments;
  va_start(arguments, flags);
  const int fd = open_unless_refused(next, path, flags, arguments);
  va_end(arguments);
  return fd;
}

int fsync(int fd) {
  static const auto next = next_definition<FsyncFunction>("fsync");
  static const auto next_open = next_definition<OpenFunction>("open");
  const char* note = getenv("KEYTUNE_TEST_STALL_NOTE");
  struct stat status {};
  if (note != nullptr && fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    const int made = next_open(note, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (made >= 0) close(made);
    const timespec slice{0, 10'000'000};
    for (int waited = 0; waited < 6000 && access(note, F_OK) == 0; ++waited) nanosleep(&slice, nullptr);
  }
  return next(fd);
}

}  // extern "C"
