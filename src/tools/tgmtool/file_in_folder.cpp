#include "tools/tgmtool/file_in_folder.h"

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

PathParts split_path(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {".", std::string(path)};
  return {slash == 0 ? "/" : std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

FolderAccess in_folder_of(std::string_view path, const std::function<void(std::string_view name)>& operation) {
  const PathParts parts = split_path(path);
  if (parts.folder == ".") {
    operation(parts.name);
    return FolderAccess::entered;
  }
  const CurrentDirectory previous;
  if (chdir(parts.folder.c_str()) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? FolderAccess::missing : FolderAccess::refused;
  }
  operation(parts.name);
  return FolderAccess::entered;
}

}  // namespace keytune::tgmtool
