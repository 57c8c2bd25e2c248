/*
 * Keeps the attached terminal as a plain pointer; terminal() asserts one was attached before
 * returning it.
 */
#include "platform/terminal.h"

#include <cassert>

namespace keytune {
namespace {

Terminal* attached = nullptr;

}  // namespace

void attach_terminal(Terminal& terminal) { attached = &terminal; }

Terminal& terminal() {
  assert(attached != nullptr && "no terminal attached");
  return *attached;
}

}  // namespace keytune
