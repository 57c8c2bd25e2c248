// The soak: seeded random keys over the whole program, run after run in
// folders of default, random and damaged files, with the program checked at
// every wait for a key. Prints which screens and dialogs the keys reached.
//
//   keytune_soak [--keys N] [--seed S] [--run R]
//
// --run R repeats only run R of seed S, as a failure names it.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>

#include "soak/soak_run.h"

namespace {

using keytune::soak::SoakTotals;

constexpr std::uint64_t FEWEST_KEYS_PER_RUN = 20;
constexpr std::uint64_t MOST_KEYS_PER_RUN = 3000;
constexpr unsigned SECONDS_PER_RUN = 120;  // far beyond any run; longer means a hang

struct Options {
  std::uint64_t keys = 100000;
  std::uint32_t seed = 1;
  std::int64_t only_run = -1;
};

std::uint64_t number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) {
    std::fprintf(stderr, "keytune_soak: not a number: %.*s\n", static_cast<int>(text.size()), text.data());
    std::exit(2);
  }
  return value;
}

Options read_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::uint64_t value = number(argv[i + 1]);
    if (name == "--keys") {
      options.keys = value;
    } else if (name == "--seed") {
      options.seed = static_cast<std::uint32_t>(value);
    } else if (name == "--run") {
      options.only_run = static_cast<std::int64_t>(value);
    } else {
      std::fprintf(stderr, "usage: keytune_soak [--keys N] [--seed S] [--run R]\n");
      std::exit(2);
    }
  }
  return options;
}

// How many random keys run r gets: a few runs stay shallow, most go deep.
std::uint64_t keys_of_run(std::uint32_t seed, std::uint64_t run) {
  std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ull + run);
  return std::uniform_int_distribution<std::uint64_t>(FEWEST_KEYS_PER_RUN, MOST_KEYS_PER_RUN)(random);
}

void report(const SoakTotals& totals) {
  std::printf("%llu keys in %llu runs:", static_cast<unsigned long long>(totals.keys),
              static_cast<unsigned long long>(totals.runs));
  for (int kind = 0; kind < keytune::soak::FOLDER_KINDS; ++kind) {
    std::printf("%s %llu %s", kind == 0 ? "" : ",", static_cast<unsigned long long>(totals.runs_in_folder[kind]),
                keytune::soak::folder_name(static_cast<keytune::soak::FolderKind>(kind)));
  }
  std::printf("\n%llu files written after a yes or at start-up; %llu runs ended by the start-up check\n",
              static_cast<unsigned long long>(totals.files_written),
              static_cast<unsigned long long>(totals.start_up_exits));
  std::printf("%llu open files changed behind the editor by another program\n",
              static_cast<unsigned long long>(totals.changed_behind));
  std::printf("Key waits on each screen and dialog:\n");
  int unreached = 0;
  for (std::size_t i = 0; i < keytune::soak::LANDMARK_COUNT; ++i) {
    std::printf("  %-34s %10llu%s\n", keytune::soak::LANDMARKS[i].name,
                static_cast<unsigned long long>(totals.waits_at[i]), totals.waits_at[i] == 0 ? "  NOT REACHED" : "");
    unreached += totals.waits_at[i] == 0 ? 1 : 0;
  }
  std::printf("%d of %zu screens and dialogs not reached\n", unreached, keytune::soak::LANDMARK_COUNT);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = read_options(argc, argv);
  // The folders in memory where the system has it: every key reads them.
  if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
  SoakTotals totals;
  std::uint64_t run = options.only_run >= 0 ? static_cast<std::uint64_t>(options.only_run) : 0;
  for (; options.only_run >= 0 ? totals.runs == 0 : totals.keys < options.keys; ++run) {
    const std::uint64_t random_keys = options.only_run >= 0
                                          ? keys_of_run(options.seed, run)
                                          : std::min(keys_of_run(options.seed, run), options.keys - totals.keys);
    alarm(SECONDS_PER_RUN);  // a run that hangs ends the soak by SIGALRM
    try {
      keytune::soak::soak_run(options.seed, run, random_keys, totals);
    } catch (const keytune::soak::SoakFault& fault) {
      std::printf("FAULT in run %llu of seed %u (repeat it with --seed %u --run %llu):\n%s\n",
                  static_cast<unsigned long long>(run), options.seed, options.seed,
                  static_cast<unsigned long long>(run), fault.what());
      report(totals);
      return 1;
    }
  }
  alarm(0);
  report(totals);
  return 0;
}
