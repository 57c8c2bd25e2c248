/*
 * Holds everything a forked child needs to start a program. The program path, arguments, working
 * folder and environment are copied in. The argv and envp pointer arrays are built once in the
 * constructor, so exec only has to change folder and call execve. pinned_environment gives the
 * fixed base variables and lets later "NAME=value" entries replace earlier ones of the same name.
 */
#include "e2e/child_image.h"

#include <unistd.h>

#include <algorithm>

namespace keytune::e2e {

namespace {

// Builds pointers into the strings' own buffers, ending with the nullptr that execve needs. They
// stay valid only while the strings are not changed or moved.
std::vector<char*> null_terminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

void set_variable(std::vector<std::string>& environment, const std::string& entry) {
  // The name keeps its '='. Because of that, "TERM=" matches only TERM and not a variable such as
  // "TERMINFO=".
  const std::string name = entry.substr(0, entry.find('=') + 1);
  std::erase_if(environment, [&](const std::string& e) { return e.starts_with(name); });
  environment.push_back(entry);
}

}  // namespace

std::vector<std::string> pinned_environment(const std::string& home, const std::string& term,
                                            const std::vector<std::string>& extra) {
  // The fixed base goes in first, so an entry in extra with the same name replaces it. For
  // example, "TERM=dumb" replaces "TERM=" + term.
  std::vector<std::string> environment{"TERM=" + term, "LC_ALL=C.UTF-8", "HOME=" + home,
                                       "PATH=/usr/local/bin:/usr/bin:/bin"};
  for (const std::string& entry : extra) set_variable(environment, entry);
  return environment;
}

ChildImage::ChildImage(std::string program, std::vector<std::string> arguments, std::string directory,
                       std::vector<std::string> environment)
    : program_(std::move(program)),
      directory_(std::move(directory)),
      arguments_(std::move(arguments)),
      environment_(std::move(environment)) {
  // argv[0] is the program path itself. Only after this insertion may argv_ point into arguments_,
  // because the insertion can move the strings.
  arguments_.insert(arguments_.begin(), program_);
  argv_ = null_terminated(arguments_);
  envp_ = null_terminated(environment_);
}

void ChildImage::exec() const {
  // execve returns only when it fails. _exit then ends the child with 127 without running the
  // parent's exit handlers or flushing stdio buffers inherited from the parent.
  if (chdir(directory_.c_str()) == 0) execve(program_.c_str(), argv_.data(), envp_.data());
  _exit(127);
}

}  // namespace keytune::e2e
