#pragma once
// The folders the soak runs the program in: the option files as a first
// run leaves them, records of random bytes, and damaged folders (files cut
// short or too long, names the search must pass over, no files at all); and
// what a folder holds, to tell what a key changed.
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "support/scratch_directory.h"

namespace keytune::soak {

enum class FolderKind { DEFAULT_FILES, RANDOM_RECORDS, DAMAGED_FILES, EMPTY, MANY_PROGRAMS };
inline constexpr int FOLDER_KINDS = 5;

const char* folder_name(FolderKind kind);

// An entry as the soak compares it: a file's bytes, or what else it is.
using FolderContent = std::map<std::string, std::string>;

// A fresh folder of its own that becomes the current directory, removed
// again at the end.
class SoakFolder {
 public:
  SoakFolder(FolderKind kind, std::mt19937& random);

 private:
  testing::ScratchDirectory folder_;
};

// Every entry of the current directory, hidden ones included.
FolderContent folder_content();

}  // namespace keytune::soak
