#pragma once
// What the global options editor keeps while it runs.
#include "config/global_options.h"

namespace keytune {

struct GlobalOptionsEditorState {
  GlobalOptions working_copy{};  // every action changes this copy only
};

extern GlobalOptionsEditorState global_options_editor;

}  // namespace keytune
