/*
 * Holds the single instances of the editor's working record and of the selection list's file
 * slots.
 */
#include "editors/contest_program/contest_program_state.h"

namespace keytune {

ContestProgramEditorState contest_program_editor;
ContestProgramSelectionState contest_program_selection;

}  // namespace keytune
