/*
 * Counts the characters a key sequence types, working out the exchange after 599 afresh at each
 * place it appears.
 */
#include "editors/sequence_length.h"

#include "config/record_image.h"
#include "editors/editors_state.h"
#include "editors/record_files.h"
#include "keys/key_code.h"

namespace keytune {
namespace {

int exchange_length_in_effect() {
  const auto own = field_text(editors_state.contest_program_as_read.program_options.exchange_after_599).size();
  // The contest program's own exchange wins whenever it is not empty.
  if (own > 0) return static_cast<int>(own);
  // Each fallback reloads the global options into the shared buffer, so a sequence with several
  // such keys reads the file once per key.
  if (!load_global_options(editors_state.global_options_buffer)) return 0;
  return static_cast<int>(field_text(editors_state.global_options_buffer.exchange_after_599).size());
}

}  // namespace

int sequence_typed_length(std::span<const le_u16> keys) {
  int length = 0;
  for (const KeyCode key : keys) {
    if (key == KEY_NONE) break;
    length += key == KEY_AFTER599 ? exchange_length_in_effect() : 1;
  }
  return length;
}

}  // namespace keytune
