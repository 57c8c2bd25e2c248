/*
 * Defines the namespace-level CwEditorState object named cw_editor.
 */
#include "editors/cw_characters/cw_editor_state.h"

namespace keytune {

CwEditorState cw_editor;

}  // namespace keytune
