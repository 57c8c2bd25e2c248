#pragma once
// What the global options editor keeps while it runs.
#include <string>

#include "config/global_option_lines.h"
#include "config/global_options.h"

namespace keytune {

struct GlobalOptionsEditorState {
  GlobalOptions working_copy{};  // every action changes this copy only
  // What leaving compares the working copy with: the options as the editor
  // got them, or as the file holds them when a failed save is retried.
  GlobalOptions unchanged{};
  OptionsMode mode = OptionsMode::GLOBAL;
  std::string file_name;  // the contest program's file, for the heading
};

}  // namespace keytune
