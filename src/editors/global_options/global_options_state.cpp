/*
 * Defines a GlobalOptionsEditorState at namespace scope, apart from editors_state's member.
 */
#include "editors/global_options/global_options_state.h"

namespace keytune {

GlobalOptionsEditorState global_options_editor;

}  // namespace keytune
