/*
 * Defines the two shared records; reset_record_buffers value-initialises both.
 */
#include "editors/record_buffers.h"

namespace keytune {

GlobalOptions global_options_buffer{};
ContestProgramConfig contest_program_as_read{};

void reset_record_buffers() {
  global_options_buffer = GlobalOptions{};
  contest_program_as_read = ContestProgramConfig{};
}

}  // namespace keytune
