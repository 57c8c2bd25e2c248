#include "tools/tgmtool/folder_change.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace keytune::tgmtool {
namespace {

// Holds the current directory, without needing the right to read it, and
// goes back to it at the end. Going on in another folder would read or
// write the wrong files, so a failure to go back ends the process.
class CurrentDirectory {
 public:
  CurrentDirectory() : handle_(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (handle_ < 0) throw std::system_error(errno, std::generic_category(), "the current directory");
  }
  ~CurrentDirectory() {
    if (fchdir(handle_) != 0) std::abort();
    close(handle_);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  int handle_;
};

}  // namespace

bool is_folder_separator(char c) { return c == '/'; }

FolderAccess in_folder(const std::string& folder, const std::function<void()>& operation) {
  const CurrentDirectory previous;
  if (chdir(folder.c_str()) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? FolderAccess::missing : FolderAccess::refused;
  }
  operation();
  return FolderAccess::entered;
}

}  // namespace keytune::tgmtool
