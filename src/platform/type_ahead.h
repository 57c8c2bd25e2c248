#pragma once
// The keys typed ahead of the program, held as the PC's keyboard buffer
// held them: room for 15 keys, and a key typed into a full buffer is lost.
// A paste, or keys held down while error boxes beep, then cannot keep the
// program busy for minutes with Esc stuck behind them.
#include <array>
#include <cstddef>
#include <optional>

#include "keys/key_code.h"

namespace keytune {

class TypeAhead {
 public:
  static constexpr std::size_t CAPACITY = 15;

  enum class Added {
    queued,
    lost,
    // Lost, and the first since the program last waited with nothing typed
    // ahead: the one beep that tells the user, however many follow.
    first_lost,
  };

  Added add(KeyCode key);
  // The key typed first, if any.
  std::optional<KeyCode> take();
  // Forgets every key held.
  void clear();
  // The program waits for a key: once none is held, a key lost from now
  // on is told again.
  void caught_up();

 private:
  std::array<KeyCode, CAPACITY> keys_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  bool loss_told_ = false;
};

}  // namespace keytune
