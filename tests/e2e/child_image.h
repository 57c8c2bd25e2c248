#pragma once
// What a forked child executes, built completely before the fork so that
// the child runs only async-signal-safe calls between fork and execve.
#include <string>
#include <utility>
#include <vector>

namespace keytune::e2e {

// The environment every run starts from, so that results do not depend on
// the machine: TERM, LC_ALL=C.UTF-8, HOME and PATH, then `extra` on top
// ("NAME=value"; a later entry replaces an earlier one of the same name).
std::vector<std::string> pinned_environment(const std::string& home, const std::string& term,
                                            const std::vector<std::string>& extra);

class ChildImage {
 public:
  ChildImage(std::string program, std::vector<std::string> arguments, std::string directory,
             std::vector<std::string> environment);
  ChildImage(const ChildImage&) = delete;
  ChildImage& operator=(const ChildImage&) = delete;

  // In the child only: change to the directory and replace the process;
  // exit status 127 when that fails.
  [[noreturn]] void exec() const;

 private:
  std::string program_;
  std::string directory_;
  std::vector<std::string> arguments_;
  std::vector<std::string> environment_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

}  // namespace keytune::e2e
