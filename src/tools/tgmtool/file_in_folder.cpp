/*
 * Splits a path at its last folder separator and runs an operation on the bare name from inside
 * that folder. When the path names no folder, it runs in place.
 */
#include "tools/tgmtool/file_in_folder.h"

#include <algorithm>

#include "tools/tgmtool/folder_change.h"

namespace keytune::tgmtool {

PathParts split_path(std::string_view path) {
  const auto separator = std::find_if(path.rbegin(), path.rend(), is_folder_separator);
  if (separator == path.rend()) return {".", std::string(path)};
  // Converts the reverse iterator to a forward index: for "a/b.tgm" the separator is at index 1,
  // giving folder "a" and name "b.tgm".
  const std::size_t at = static_cast<std::size_t>(path.rend() - separator) - 1;
  // A root or a drive stays the folder itself ("/", "C:", "C:\").
  const bool keeps_separator = at == 0 || path[at] == ':' || (at == 2 && path[1] == ':' && is_folder_separator(':'));
  return {std::string(path.substr(0, keeps_separator ? at + 1 : at)), std::string(path.substr(at + 1))};
}

FolderAccess in_folder_of(std::string_view path, const std::function<void(std::string_view name)>& operation) {
  const PathParts parts = split_path(path);
  if (parts.folder == ".") {
    operation(parts.name);
    return FolderAccess::entered;
  }
  return in_folder(parts.folder, [&] { operation(parts.name); });
}

}  // namespace keytune::tgmtool
