#include "editors/contest_program/contest_program_state.h"

namespace keytune {

ContestProgramEditorState contest_program_editor;

}  // namespace keytune
