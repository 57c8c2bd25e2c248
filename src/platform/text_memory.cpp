#include "platform/text_memory.h"

namespace keytune {

TextMemory& text_memory() {
  static TextMemory cells{};
  return cells;
}

}  // namespace keytune
