#pragma once
// A fresh, empty current directory for one test, where the program finds
// and writes its option files; the old current directory comes back and
// the scratch one is removed afterwards.
#include <cstddef>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace keytune::testing {

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void write_file(std::string_view name, std::span<const std::byte> content);
void write_file(std::string_view name, std::string_view content);
// The whole file; fails the test when it cannot be read.
std::string read_file(std::string_view name);
// Every entry of the current directory, hidden ones included.
std::set<std::string> directory_entries();

}  // namespace keytune::testing
