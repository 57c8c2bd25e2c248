#pragma once
// The records that pass between the screens.
#include "config/contest_program.h"
#include "config/global_options.h"

namespace keytune {

// Options pass to and from the global options editor through this record,
// and USERCFG.TGM is read into it wherever one global value is needed.
extern GlobalOptions global_options_buffer;

// The contest-program record that the contest-program editor opened last,
// as it was read (all zero before the first); entering a key sequence
// measures the exchange after 599 that it holds.
extern ContestProgramConfig contest_program_as_read;

void reset_record_buffers();

}  // namespace keytune
