/*
 * Gives a test a fresh, uniquely named folder under the system temporary directory and makes it
 * the current directory until the object is destroyed. The file helpers then work on bare names
 * relative to that folder.
 */
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

namespace keytune::testing {

// The name is taken by the one step that fails where it is taken already,
// on POSIX systems and Windows alike.
ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  std::random_device random;
  // Random names are tried until create_directory makes a new one; other filesystem errors throw
  // out of the constructor.
  for (;;) {
    const std::filesystem::path candidate =
        std::filesystem::temp_directory_path() / ("keytune-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      break;
    }
  }
  // The current directory changes only after the folder exists; previous_ was already saved by the
  // member initializer.
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The error_code overloads keep the destructor from throwing. The old directory comes back
  // before the scratch one is removed, so the process is not left inside a deleted folder.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void write_file(std::string_view name, std::span<const std::byte> content) {
  std::ofstream file{std::string(name), std::ios::binary | std::ios::trunc};
  file.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
  // ASSERT_TRUE in a void function ends only this helper on failure; the calling test then goes
  // on.
  ASSERT_TRUE(file.good()) << "writing " << name;
}

void write_file(std::string_view name, std::string_view content) {
  // The text's characters are written as raw bytes, with no newline translation, because the file
  // is opened in binary mode.
  write_file(name, std::as_bytes(std::span(content.data(), content.size())));
}

std::string read_file(std::string_view name) {
  std::ifstream file{std::string(name), std::ios::binary};
  // EXPECT_TRUE lets the test go on, and a file that did not open reads as an empty string.
  EXPECT_TRUE(file.good()) << "reading " << name;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::set<std::string> directory_entries() {
  std::set<std::string> names;
  // Only the file names are kept; the sorted set makes the result easy to compare whatever order
  // the directory lists them in.
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace keytune::testing
