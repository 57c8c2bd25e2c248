#pragma once
// Everything the editors keep for the whole run, in one place: the records
// that pass between the screens and each editor's working copies.
#include "config/contest_program.h"
#include "config/global_options.h"
#include "editors/contest_program/contest_program_state.h"
#include "editors/cw_characters/cw_editor_state.h"
#include "editors/global_options/global_options_state.h"

namespace keytune {

struct EditorsState {
  // Options pass to and from the global options editor through this record,
  // and USERCFG.TGM is read into it wherever one global value is needed.
  GlobalOptions global_options_buffer{};
  // The contest-program record that the contest-program editor opened last,
  // as it was read (all zero before the first); entering a key sequence
  // measures the exchange after 599 that it holds.
  ContestProgramConfig contest_program_as_read{};
  GlobalOptionsEditorState global_options_editor;
  ContestProgramEditorState contest_program_editor;
  ContestProgramSelectionState contest_program_selection;
  CwEditorState cw_editor;
};

extern EditorsState editors_state;

// Back to how a new run starts: every record all zero.
void reset_editors_state();

}  // namespace keytune
