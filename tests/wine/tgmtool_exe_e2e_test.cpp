// tgmtool.exe under wine as a user runs it from a shell, its output in a
// pipe: show words every option as on Linux (in Windows' line ends), check
// finds what it finds on Linux, and export then import gives back every
// byte of a file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "e2e/piped_run.h"
#include "e2e/temp_directory.h"
#include "support/record_bytes.h"
#include "wine/windows_programs.h"

namespace keytune::wine {
namespace {

constexpr std::chrono::milliseconds TIMEOUT{30000};

struct ExeRun {
  int status = -1;  // -1 when it did not end by exit()
  std::string out;  // with Windows' line ends made Linux ones
  std::string err;
  bool windows_line_ends = true;  // every line of standard output ends in CR LF
};

std::string linux_line_ends(const std::string& text, bool& windows_line_ends) {
  std::string result;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) windows_line_ends = false;
    result += text[at];
  }
  return result;
}

class TgmtoolExeTest : public ::testing::Test {
 protected:
  // tgmtool.exe with the arguments, started in the test's folder.
  ExeRun run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> shell_arguments{"-c", "cd \"$0\" && exec /usr/bin/wine \"$@\"", folder_.path().string(),
                                             windows_program("tgmtool.exe")};
    shell_arguments.insert(shell_arguments.end(), arguments.begin(), arguments.end());
    const e2e::PipedRun piped = e2e::run_piped("/bin/sh", shell_arguments, wine_environment(), TIMEOUT);
    ExeRun result;
    if (piped.exit && piped.exit->exited) result.status = piped.exit->code;
    result.out = linux_line_ends(piped.standard_output, result.windows_line_ends);
    bool ignored = true;
    result.err = linux_line_ends(piped.standard_error, ignored);
    return result;
  }

  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_.path() / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream file(folder_.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  std::string golden(const std::string& name) const {
    std::ifstream file(std::filesystem::path(TGMTOOL_GOLDEN_DIR) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  e2e::TempDirectory folder_;
};

TEST_F(TgmtoolExeTest, ShowWordsTheOptionsAsOnLinux) {
  put("USERCFG.TGM", image_string(DEFAULT_GLOBAL_OPTIONS));
  put("ct.tgm", image_string(DEFAULT_CONTEST_PROGRAM));
  for (const char* name : {"USERCFG.TGM", "CT.TGM"}) {
    SCOPED_TRACE(name);
    const ExeRun shown = run({"show", name});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, golden(std::string("show_") + name + ".txt"));
    EXPECT_TRUE(shown.windows_line_ends);
    EXPECT_EQ(shown.err, "");
  }
}

TEST_F(TgmtoolExeTest, CheckFindsWhatItFindsOnLinux) {
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  options.default_cw_speed = 60;
  put("USERCFG.TGM", image_string(options));
  put("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM));

  const ExeRun clean = run({"check", "CT.TGM"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "");

  const ExeRun found = run({"check", "CT.TGM", "USERCFG.TGM"});
  EXPECT_EQ(found.status, 1);
  EXPECT_EQ(found.out, "USERCFG.TGM: byte 60 (0x03C): default_cw_speed = 60: outside the 12-50 wpm the editor takes\n");

  const ExeRun missing = run({"check", "GONE.TGM"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "tgmtool: GONE.TGM: no such file\n");
}

TEST_F(TgmtoolExeTest, ExportThenImportGivesBackEveryByte) {
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;
  set_field_text(program.program_name, "TR LOG 6");
  program.program_options.default_cw_speed = 32;
  const std::string image = image_string(program);
  put("TR.TGM", image);

  const ExeRun exported = run({"export", "TR.TGM"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  put("tr.json", exported.out);
  const ExeRun imported = run({"import", "tr.json", "COPY.TGM"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(read("COPY.TGM"), image);

  // The document as Windows wrote it, with its line ends, reads the same.
  std::string windows_document;
  for (const char c : exported.out) windows_document += c == '\n' ? std::string("\r\n") : std::string(1, c);
  put("tr-crlf.json", windows_document);
  const ExeRun again = run({"import", "tr-crlf.json", "COPY.TGM", "--force"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(read("COPY.TGM"), image);
}

}  // namespace
}  // namespace keytune::wine
