#pragma once
// What the contest-program editor keeps: the record being edited. Its copy
// as read is one of the shared record buffers.
#include <optional>
#include <vector>

#include "config/contest_program.h"
#include "editors/contest_program/save_as.h"
#include "platform/dos_files.h"

namespace keytune {

struct ContestProgramEditorState {
  ContestProgramConfig working_copy{};  // the last record opened, until the next one
  // Its file as it was read, to tell at saving whether another program has
  // changed it since.
  std::optional<FileStamp> stamp_as_read;
};

struct ContestProgramSelectionState {
  // Parallel to the list's lines: the file of each entry, empty for the
  // new-program line.
  std::vector<FileNameSlot> file_slots;
};

}  // namespace keytune
