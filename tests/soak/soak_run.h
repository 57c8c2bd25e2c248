#pragma once
// One run of the whole program in a folder of its own, on a scripted
// terminal that gives random keys and checks the program at every wait for
// a key; when its random keys are spent, Esc (and no to every question)
// must bring it back to the top-level menu and out.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "soak/screen_reading.h"
#include "soak/soak_folder.h"

namespace keytune::soak {

// What the runs did, for the report.
struct SoakTotals {
  std::uint64_t keys = 0;
  std::uint64_t runs = 0;
  std::array<std::uint64_t, FOLDER_KINDS> runs_in_folder{};
  std::array<std::uint64_t, LANDMARK_COUNT> waits_at{};  // key waits with each landmark on the screen
  std::uint64_t files_written = 0;                       // after a yes, or by the start-up check
  std::uint64_t changed_behind = 0;                      // files another program changed while open
  std::uint64_t start_up_exits = 0;                      // start-up ended the program, as it may
};

struct SoakFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs the program once with this many random keys (then the way out);
// throws SoakFault with what went wrong, the last keys and the screen.
void soak_run(std::uint32_t seed, std::uint64_t run, std::uint64_t random_keys, SoakTotals& totals);

}  // namespace keytune::soak
