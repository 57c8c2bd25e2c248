#pragma once
// What the global options editor keeps while it runs.
#include <array>

#include "config/global_options.h"

namespace keytune {

struct GlobalOptionsEditorState {
  GlobalOptions working_copy{};  // every action changes this copy only
  // What leaving compares the working copy with: the options as the editor
  // got them, or as the file holds them when a failed save is retried.
  GlobalOptions unchanged{};
  int program_specific = 0;          // nonzero: the options of a contest program
  std::array<char, 13> file_name{};  // that program's file, for the heading
};

}  // namespace keytune
