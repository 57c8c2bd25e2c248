#include "wine/windows_programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace keytune::wine {

std::string windows_program(const std::string& name) {
  const char* build = std::getenv("KEYTUNE_WINDOWS_BUILD");
  if (build == nullptr || build[0] == '\0') {
    ADD_FAILURE() << "KEYTUNE_WINDOWS_BUILD does not name the Windows build folder (make test-windows does)";
    return name;
  }
  return std::string(build) + "/" + name;
}

// wine keeps what it makes for the desktop (menu entries, caches) in the
// home folder, which the pinned environment puts into the run's folder:
// the prefix serves as home instead, and no menu entries are made.
std::vector<std::string> wine_environment() {
  std::vector<std::string> environment{"WINEDEBUG=-all", "WINEDLLOVERRIDES=winemenubuilder.exe=d"};
  if (const char* prefix = std::getenv("WINEPREFIX")) {
    environment.push_back(std::string("WINEPREFIX=") + prefix);
    environment.push_back(std::string("HOME=") + prefix);
  }
  return environment;
}

e2e::PtyOptions keytune_exe_options(e2e::FolderFiles files, std::vector<std::string> environment) {
  e2e::PtyOptions options;
  options.program = "/usr/bin/wine";
  options.arguments = {windows_program("keytune.exe")};
  options.environment = wine_environment();
  options.environment.insert(options.environment.end(), environment.begin(), environment.end());
  options.files = std::move(files);
  return options;
}

}  // namespace keytune::wine
