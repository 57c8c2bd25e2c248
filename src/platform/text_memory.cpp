/*
 * Gives out the text memory held in the shared platform state.
 */
#include "platform/text_memory.h"

#include "platform/platform_state.h"

namespace keytune {

TextMemory& text_memory() { return platform_state.text_memory; }

}  // namespace keytune
