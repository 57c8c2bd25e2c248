/*
 * Tests the keyboard type-ahead queue. add queues keys until CAPACITY are waiting, and take
 * returns them oldest first, or an empty optional when none wait. Once the queue is full, the
 * first refused key of a burst is reported as first_lost and later ones as lost, so the caller
 * beeps once. In these tests caught_up lets the next overflow beep again only after the queue has
 * been emptied, and clear drops every waiting key.
 */
#include "platform/type_ahead.h"

#include <gtest/gtest.h>

#include <vector>

namespace keytune {
namespace {

using Added = TypeAhead::Added;

// Takes keys until take returns an empty optional, so the queue is empty afterwards.
std::vector<KeyCode> take_all(TypeAhead& typed) {
  std::vector<KeyCode> keys;
  while (const auto key = typed.take()) keys.push_back(*key);
  return keys;
}

// Builds count consecutive key codes; for example ('a', 3) gives a, b, c.
std::vector<KeyCode> keys_from(KeyCode first, std::size_t count) {
  std::vector<KeyCode> keys;
  for (std::size_t i = 0; i < count; ++i) keys.push_back(static_cast<KeyCode>(first + i));
  return keys;
}

TEST(TypeAheadTest, HoldsFifteenKeysInOrderAndLosesTheRestWithOneBeep) {
  TypeAhead typed;
  for (KeyCode key : keys_from('a', TypeAhead::CAPACITY)) EXPECT_EQ(typed.add(key), Added::queued);
  EXPECT_EQ(typed.add('x'), Added::first_lost);
  EXPECT_EQ(typed.add('y'), Added::lost);
  EXPECT_EQ(typed.add('z'), Added::lost);
  EXPECT_EQ(take_all(typed), keys_from('a', TypeAhead::CAPACITY));
}

TEST(TypeAheadTest, RoomMadeByTheProgramTakesKeysAgain) {
  TypeAhead typed;
  for (KeyCode key : keys_from('a', TypeAhead::CAPACITY)) typed.add(key);
  // Taking one key frees exactly one slot, so the next add is queued and the one after it is lost
  // again.
  EXPECT_EQ(typed.take(), KeyCode{'a'});
  EXPECT_EQ(typed.add('x'), Added::queued);
  EXPECT_EQ(typed.add('y'), Added::first_lost);
  std::vector<KeyCode> expected = keys_from('b', TypeAhead::CAPACITY - 1);
  expected.push_back('x');
  EXPECT_EQ(take_all(typed), expected);
}

// One beep for a burst of lost keys: the next burst beeps only once the
// program has caught up with the keys before it.
TEST(TypeAheadTest, BeepsAgainOnlyAfterTheProgramCaughtUp) {
  TypeAhead typed;
  for (KeyCode key : keys_from('a', TypeAhead::CAPACITY)) typed.add(key);
  EXPECT_EQ(typed.add('x'), Added::first_lost);
  typed.take();
  typed.caught_up();  // still 14 keys behind
  typed.add('y');
  EXPECT_EQ(typed.add('z'), Added::lost);
  // Emptying the queue first is what lets caught_up re-arm the beep for the burst below.
  take_all(typed);
  typed.caught_up();
  for (KeyCode key : keys_from('a', TypeAhead::CAPACITY)) typed.add(key);
  EXPECT_EQ(typed.add('x'), Added::first_lost);
}

TEST(TypeAheadTest, ClearForgetsEveryKey) {
  TypeAhead typed;
  // Twenty keys overflow the queue, so clear must also forget the lost state: afterwards a full
  // CAPACITY of adds are all queued.
  for (KeyCode key : keys_from('a', 20)) typed.add(key);
  typed.clear();
  EXPECT_EQ(typed.take(), std::nullopt);
  for (KeyCode key : keys_from('A', TypeAhead::CAPACITY)) EXPECT_EQ(typed.add(key), Added::queued);
  EXPECT_EQ(take_all(typed), keys_from('A', TypeAhead::CAPACITY));
}

}  // namespace
}  // namespace keytune
