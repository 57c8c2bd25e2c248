/*
 * Runs the built tgmtool, or a shell, as a child process with piped output and a ten-second limit,
 * and keeps the files a test hands it in a temporary folder. Both run_tgmtool and run_shell go
 * through tool_run, which times the run and copies the exit status, peak memory and both output
 * streams into a ToolRun. matches_golden compares a text with a file under TGMTOOL_GOLDEN_DIR, or
 * rewrites that file when KEYTUNE_UPDATE_GOLDEN is 1.
 */
#include "tools/tool_runs.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "e2e/piped_run.h"

namespace keytune::testing {
namespace {

constexpr std::chrono::milliseconds TIMEOUT{10000};

ToolRun tool_run(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment) {
  const auto start = std::chrono::steady_clock::now();
  const e2e::PipedRun run = e2e::run_piped(program, arguments, environment, TIMEOUT);
  ToolRun result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // With no exit record, or an end other than a normal exit, status keeps its -1 default. Peak
  // memory is copied whenever an exit record exists.
  if (run.exit) {
    if (run.exit->exited) result.status = run.exit->code;
    result.peak_rss_kib = run.exit->peak_rss_kib;
  }
  result.out = run.standard_output;
  result.err = run.standard_error;
  return result;
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // The empty braces make the end iterator. A file that cannot be opened gives no characters, so
  // the result is an empty string.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

ToolRun run_tgmtool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  return tool_run(TGMTOOL_BINARY, arguments, environment);
}

ToolRun run_shell(const std::string& command) {
  // The program reaches the command line only through the environment, as $TGMTOOL. The literal
  // joins with TGMTOOL_BINARY at compile time.
  return tool_run("/bin/sh", {"-c", command}, {"TGMTOOL=" TGMTOOL_BINARY});
}

void ToolFolder::put(const std::string& name, const std::string& bytes) const {
  std::ofstream file(directory_.path() / name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // ASSERT in a void function returns from put only, so the calling test goes on after a failed
  // write.
  ASSERT_TRUE(file.good()) << "writing " << name;
}

std::string ToolFolder::read(const std::string& name) const { return file_text(directory_.path() / name); }

bool ToolFolder::holds(const std::string& name) const { return std::filesystem::exists(directory_.path() / name); }

::testing::AssertionResult matches_golden(const std::string& text, const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(TGMTOOL_GOLDEN_DIR) / name;
  const char* update = std::getenv("KEYTUNE_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites; any other value, or none, compares.
  if (update != nullptr && std::string(update) == "1") {
    // When rewriting, the result is always success, so an updating run cannot fail on this check.
    std::ofstream(path, std::ios::binary) << text;
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(path)) {
    return ::testing::AssertionFailure() << path << " is missing (KEYTUNE_UPDATE_GOLDEN=1 writes it); the text is:\n"
                                         << text;
  }
  const std::string golden = file_text(path);
  if (golden == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the text differs from " << path
                                       << " (KEYTUNE_UPDATE_GOLDEN=1 rewrites it):\n"
                                       << text;
}

}  // namespace keytune::testing
