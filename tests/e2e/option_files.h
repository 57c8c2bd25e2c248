#pragma once
// The option files as KEYTUNE keeps them: the default images to put into a
// run's folder, and a check of what the folder holds afterwards.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace keytune::e2e {

// Name and bytes of each file, as PtyOptions::files takes them.
using FolderFiles = std::vector<std::pair<std::string, std::string>>;

std::string default_global_options_image();   // 645 bytes
std::string default_contest_program_image();  // 869 bytes

// USERCFG.TGM and CT.TGM with the default bytes: a folder in which the
// program goes straight to its top-level menu.
FolderFiles default_option_files();

// The first `size` bytes of the image, or the image followed by filler up
// to `size`.
std::string resized(std::string image, std::size_t size);

// The bytes of a file in the folder; empty when there is none.
std::string read_folder_file(const std::filesystem::path& folder, const std::string& name);

// The folder holds these files, byte for byte, and nothing else.
::testing::AssertionResult holds_exactly(const std::filesystem::path& folder, const FolderFiles& expected);

}  // namespace keytune::e2e
