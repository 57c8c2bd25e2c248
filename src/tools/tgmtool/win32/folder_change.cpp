#include "tools/tgmtool/folder_change.h"

#include <windows.h>

#include <cstdlib>
#include <system_error>

namespace keytune::tgmtool {
namespace {

// Holds the current directory and goes back to it at the end. Going on in
// another folder would read or write the wrong files, so a failure to go
// back ends the process.
class CurrentDirectory {
 public:
  CurrentDirectory() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    path_.resize(length);
    const DWORD written = length == 0 ? 0 : GetCurrentDirectoryW(length, path_.data());
    if (written == 0 || written >= length) {
      throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "the current directory");
    }
    path_.resize(written);
  }
  ~CurrentDirectory() {
    if (!SetCurrentDirectoryW(path_.c_str())) std::abort();
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::wstring path_;
};

}  // namespace

bool is_folder_separator(char c) { return c == '\\' || c == '/' || c == ':'; }

FolderAccess in_folder(const std::string& folder, const std::function<void()>& operation) {
  const CurrentDirectory previous;
  if (!SetCurrentDirectoryA(folder.c_str())) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY ||
                   error == ERROR_INVALID_NAME
               ? FolderAccess::missing
               : FolderAccess::refused;
  }
  operation();
  return FolderAccess::entered;
}

}  // namespace keytune::tgmtool
