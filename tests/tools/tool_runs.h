#pragma once
// tgmtool as a user runs it from a shell: the built program with pipes for
// its output, on files in a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/temp_directory.h"

namespace keytune::testing {

struct ToolRun {
  int status = -1;  // -1 when it did not end by exit()
  std::string out;
  std::string err;
  double seconds = 0;     // from start to end, as the user waits
  long peak_rss_kib = 0;  // of the largest process of the run
};

// Runs tgmtool with the arguments, in a fresh folder of its own.
ToolRun run_tgmtool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
// Runs a shell command line in which $TGMTOOL is the built program.
ToolRun run_shell(const std::string& command);

// Where a test keeps the files it hands to tgmtool.
class ToolFolder {
 public:
  // The path of a file in the folder, as an argument.
  std::string operator/(const std::string& name) const { return (directory_.path() / name).string(); }
  void put(const std::string& name, const std::string& bytes) const;
  // The bytes of the file; empty when there is none.
  std::string read(const std::string& name) const;
  bool holds(const std::string& name) const;
  const std::filesystem::path& path() const { return directory_.path(); }

 private:
  e2e::TempDirectory directory_;
};

// The text is that of tests/tools/golden/<name>; KEYTUNE_UPDATE_GOLDEN=1
// rewrites the file.
::testing::AssertionResult matches_golden(const std::string& text, const std::string& name);

}  // namespace keytune::testing
