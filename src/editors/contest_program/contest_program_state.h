#pragma once
// What the contest-program editor keeps: the record being edited. Its copy
// as read is one of the shared record buffers.
#include "config/contest_program.h"

namespace keytune {

struct ContestProgramEditorState {
  ContestProgramConfig working_copy{};  // the last record opened, until the next one
};

extern ContestProgramEditorState contest_program_editor;

}  // namespace keytune
