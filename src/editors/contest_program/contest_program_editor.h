#pragma once
// The editor of one contest-program record.
#include "editors/contest_program/save_as.h"

namespace keytune {

// Opens the file named in the slot, or a new contest program when the slot
// is empty, and edits it until the user leaves. A new program that is saved
// gets its file name written into the slot.
void edit_contest_program(FileNameSlot& slot);

}  // namespace keytune
