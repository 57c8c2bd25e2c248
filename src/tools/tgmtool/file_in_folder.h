#pragma once
// KEYTUNE's file rules look a name up in the current directory, the way a
// DOS emulator maps its folder. A path given to tgmtool is looked up the
// same way from the folder it names.
#include <functional>
#include <string>
#include <string_view>

namespace keytune::tgmtool {

struct PathParts {
  std::string folder;  // "." for a bare name
  std::string name;    // empty for a path that ends in "/"
};

PathParts split_path(std::string_view path);

enum class FolderAccess {
  entered,
  missing,  // there is no such folder
  refused,  // it may not be entered
};

// Runs operation(name) with the path's folder as the current directory,
// and comes back to the one before; it does not run when the folder
// cannot be entered.
FolderAccess in_folder_of(std::string_view path, const std::function<void(std::string_view name)>& operation);

}  // namespace keytune::tgmtool
