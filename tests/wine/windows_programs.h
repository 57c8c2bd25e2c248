#pragma once
// The Windows build's programs, run under wine the way the end-to-end tests
// run the Linux ones: keytune.exe in an 80x25 pseudo-terminal, tgmtool.exe
// with pipes. scripts/test_windows.sh names the build folder in
// KEYTUNE_WINDOWS_BUILD and provides the wine prefix (WINEPREFIX).
#include <string>
#include <vector>

#include "e2e/option_files.h"
#include "e2e/pty_terminal.h"

namespace keytune::wine {

// The path of a program of the Windows build; fails the test when the
// build folder is not named.
std::string windows_program(const std::string& name);

// What wine needs to start quickly and quietly, on top of the pinned
// environment: the prefix, no debug messages.
std::vector<std::string> wine_environment();

// keytune.exe under wine in a folder that holds `files`.
e2e::PtyOptions keytune_exe_options(e2e::FolderFiles files, std::vector<std::string> environment = {});

}  // namespace keytune::wine
