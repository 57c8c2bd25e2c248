#pragma once
// The keys of the soak: every ordinary and extended key, weighted so that a
// run goes deep into the screens and dialogs and also leaves them, with runs
// of Esc, Enter and the dialogs' control keys.
#include <cstdint>
#include <deque>
#include <random>

#include "keys/key_code.h"

namespace keytune::soak {

class KeyMix {
 public:
  explicit KeyMix(std::uint32_t seed) : random_(seed) {}

  // The next key; `naming_a_file` when the program asks for a file name.
  KeyCode next(bool naming_a_file);
  std::mt19937& random() { return random_; }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  KeyCode any_extended_key();
  void type_file_name();
  void queue_run(KeyCode key, int longest);

  std::mt19937 random_;
  std::deque<KeyCode> queued_;
};

}  // namespace keytune::soak
