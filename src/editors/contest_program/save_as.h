#pragma once
// Naming the file of a new contest program.
#include <array>
#include <cstddef>
#include <cstdint>

#include "tui/message_box.h"

namespace keytune {

// A file name and its NUL, as the selection list hands it to the editor.
inline constexpr std::size_t FILE_NAME_SLOT_SIZE = 13;
using FileNameSlot = std::array<char, FILE_NAME_SLOT_SIZE>;
// What the user may type as a file name, and its NUL.
inline constexpr std::size_t TYPED_FILE_NAME_SIZE = 32;

// Rewrites a typed name (at most 31 characters) into the file name to use:
// the part before its first point, at most 8 characters, and ".TGM".
void make_tgm_file_name(char* name);

// Whether the selection list would show a file of this name (typed names
// are in upper case), so that a save under it lands in the current folder,
// visible, and never over the global options.
bool is_listable_file_name(const char* name);

// Rewrites the typed name as make_tgm_file_name does and, when a file of
// that name exists, asks whether to overwrite it: YES when the file may be
// written (none has the name, or the user agreed), NO when the user
// declined, CANCELLED on Esc.
Answer confirm_overwrite(char* name);

}  // namespace keytune
