/*
 * Tests a holder that creates one default instance per type on the first Get and drops them when a
 * fresh state is assigned over it. Destructors add their names to the shared Destroyed list, from
 * which the teardown order is read.
 */
#include "game/core/process_state.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

std::vector<std::string>& Destroyed() {
  static std::vector<std::string> names;
  return names;
}

struct Counter {
  int value = 7;
};

struct First {
  ~First() { Destroyed().push_back("first"); }
};

// Its destructor reaches another system while the state is being replaced.
struct Second {
  ProcessState* owner = nullptr;
  ~Second() {
    Destroyed().push_back("second");
    if (owner) owner->Get<Counter>().value += 1;
  }
};

TEST(ProcessStateTest, EachTypeHasOneDefaultInstanceUntilTheStateIsReplaced) {
  ProcessState state;
  Counter& counter = state.Get<Counter>();
  EXPECT_EQ(counter.value, 7);
  counter.value = 42;
  EXPECT_EQ(&state.Get<Counter>(), &counter);
  EXPECT_EQ(state.Get<Counter>().value, 42);

  state = ProcessState{};
  EXPECT_EQ(state.Get<Counter>().value, 7);
}

TEST(ProcessStateTest, ReplacingDestroysInReverseOrderOfCreationAndSurvivesReentry) {
  Destroyed().clear();
  {
    ProcessState state;
    state.Get<First>();
    state.Get<Second>().owner = &state;
    // The 100 makes a surviving Counter visible: the check after the reset would read 100, or 101
    // after Second's destructor, instead of the default 7.
    state.Get<Counter>().value = 100;
    state = ProcessState{};
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"second", "first"}));
    // Whatever the destructors reached during the reset is gone as well.
    EXPECT_EQ(state.Get<Counter>().value, 7);
  }
  EXPECT_EQ(Destroyed().size(), 2u);
}

}  // namespace
}  // namespace game
