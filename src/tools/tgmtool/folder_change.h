#pragma once
// Paths and the current directory on the host's terms: POSIX systems
// (posix/) or Windows (win32/), chosen by the build.
#include <functional>
#include <string>

#include "tools/tgmtool/file_in_folder.h"

namespace keytune::tgmtool {

// Whether the character ends the folder part of a path: '/' on POSIX
// systems; '\', '/' and the ':' after a drive letter on Windows.
bool is_folder_separator(char c);

// Runs the operation with the folder as the current directory, and comes
// back to the one before; it does not run when the folder cannot be
// entered.
FolderAccess in_folder(const std::string& folder, const std::function<void()>& operation);

}  // namespace keytune::tgmtool
