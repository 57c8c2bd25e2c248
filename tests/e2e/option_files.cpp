/*
 * Supplies the default byte images of USERCFG.TGM and CT.TGM for a run's folder and checks what
 * the folder holds afterwards. holds_exactly reads every entry of the folder into a name-to-bytes
 * map and compares it with the expected list turned into the same kind of map. Because of this,
 * the order of the expected list does not matter. A failure message lists the names and sizes on
 * both sides, plus the first differing offset of each same-sized file.
 */
#include "e2e/option_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "support/record_bytes.h"

namespace keytune::e2e {

namespace {

std::map<std::string, std::string> read_folder(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = read_folder_file(folder, entry.path().filename().string());
  }
  return files;
}

// Names and sizes only: the bytes themselves would flood the message.
std::string describe(const std::map<std::string, std::string>& files) {
  std::ostringstream out;
  for (const auto& [name, bytes] : files) out << " " << name << " (" << bytes.size() << " bytes)";
  return files.empty() ? " nothing" : out.str();
}

}  // namespace

// A file that cannot be opened leaves the stream failed, so nothing is read and the result is
// empty.
std::string read_folder_file(const std::filesystem::path& folder, const std::string& name) {
  std::ifstream file(folder / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string default_global_options_image() { return image_string(DEFAULT_GLOBAL_OPTIONS); }

std::string default_contest_program_image() { return image_string(DEFAULT_CONTEST_PROGRAM); }

FolderFiles default_option_files() {
  return {{"USERCFG.TGM", default_global_options_image()}, {"CT.TGM", default_contest_program_image()}};
}

// A shorter size truncates the image. A longer size pads it with one fixed filler byte.
std::string resized(std::string image, std::size_t size) {
  image.resize(size, '\x55');
  return image;
}

::testing::AssertionResult holds_exactly(const std::filesystem::path& folder, const FolderFiles& expected) {
  // When the expected list names a file twice, the map keeps the first entry.
  const std::map<std::string, std::string> wanted(expected.begin(), expected.end());
  const std::map<std::string, std::string> held = read_folder(folder);
  if (held == wanted) return ::testing::AssertionSuccess();
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  result << "the folder holds" << describe(held) << ", expected" << describe(wanted);
  for (const auto& [name, bytes] : wanted) {
    const auto found = held.find(name);
    // Files of different sizes already show up in the size listing. Only same-sized files are
    // scanned, which also keeps mismatch within both strings.
    if (found == held.end() || found->second.size() != bytes.size()) continue;
    const auto differ = std::mismatch(bytes.begin(), bytes.end(), found->second.begin());
    if (differ.first != bytes.end()) {
      result << "; " << name << " first differs at offset " << (differ.first - bytes.begin());
    }
  }
  return result;
}

}  // namespace keytune::e2e
