/*
 * Runs test work with the rights of an unprivileged user. Without root, the work simply runs in
 * this process. As root, it runs in a forked child that drops its groups and becomes user 65534,
 * and the child's result comes back through a pipe. Any failure to fork, switch user, write or
 * exit with status 0 gives no result.
 */
#include "support/ordinary_user.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace keytune::testing {

namespace {

constexpr uid_t NOBODY = 65534;

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = write(fd, text.data() + done, text.size() - done);
    // A write of zero or less ends the transfer as failed, rather than looping on it.
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

void give_to_ordinary_user(const std::filesystem::path& path) {
  // lchown changes a symbolic link itself, not what it points to; without root, the path is left
  // as it is.
  if (geteuid() == 0 && lchown(path.c_str(), NOBODY, NOBODY) != 0) ADD_FAILURE() << "cannot give away " << path;
}

std::optional<std::string> as_ordinary_user(const std::function<std::string()>& work) {
  if (geteuid() != 0) {
    try {
      return work();
    } catch (...) {
      // Any exception from the work counts as no result, the same as a failing child.
      return std::nullopt;
    }
  }
  std::array<int, 2> pipe_ends{};
  if (pipe(pipe_ends.data()) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    // Supplementary groups and the group go first, because once the user is 65534 the process may
    // no longer change them.
    if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(1);
    try {
      // _exit leaves the child without running destructors or exit handlers copied from the test
      // process.
      _exit(write_all(pipe_ends[1], work()) ? 0 : 1);
    } catch (...) {
      _exit(1);
    }
  }
  // The parent closes its write end, so that read sees end of file once the child is done.
  close(pipe_ends[1]);
  std::string text;
  std::array<char, 4096> buffer{};
  // The pipe is drained before waitpid, so a child writing more than the pipe holds cannot block
  // forever.
  for (ssize_t count; (count = read(pipe_ends[0], buffer.data(), buffer.size())) > 0;) {
    text.append(buffer.data(), static_cast<std::size_t>(count));
  }
  close(pipe_ends[0]);
  int status = 0;
  // A failed fork reaches this point too, with the pipe read empty, and is turned into no result
  // by the child < 0 test.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return text;
}

}  // namespace keytune::testing
