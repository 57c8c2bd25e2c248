/*
 * Makes a directory with a unique name under the system's temporary folder when constructed, and
 * removes it with all its contents when destroyed.
 */
#include "e2e/temp_directory.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace keytune::e2e {

TempDirectory::TempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keytune-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  // Errors are ignored, so the destructor never throws.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace keytune::e2e
