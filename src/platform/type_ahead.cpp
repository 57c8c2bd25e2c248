/*
 * A fixed ring of keys: first_ is the oldest slot and count_ the keys held, wrapping modulo
 * CAPACITY.
 */
#include "platform/type_ahead.h"

namespace keytune {

TypeAhead::Added TypeAhead::add(KeyCode key) {
  if (count_ == CAPACITY) {
    if (loss_told_) return Added::lost;
    loss_told_ = true;
    return Added::first_lost;
  }
  // With first_ 13 and count_ 3, the key lands in slot 1.
  keys_[(first_ + count_) % CAPACITY] = key;
  ++count_;
  return Added::queued;
}

std::optional<KeyCode> TypeAhead::take() {
  if (count_ == 0) return std::nullopt;
  const KeyCode key = keys_[first_];
  first_ = (first_ + 1) % CAPACITY;
  --count_;
  return key;
}

void TypeAhead::clear() {
  first_ = 0;
  count_ = 0;
}

void TypeAhead::caught_up() {
  if (count_ == 0) loss_told_ = false;
}

}  // namespace keytune
