/*
 * Drives coroutine routines through a scene one simulated frame at a time and checks which steps
 * ran, in what order, and when the coroutine frames were released. Small bodies append to a step
 * list or raise a counter owned by the test, which starts them on a node, advances the fixture and
 * compares. Two rules explain most expected values: starting a routine runs its body at once up to
 * the first wait that has to suspend, and a WaitFrame resumes it one frame later.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/capture_sink.hpp"
#include "tests/engine/support/scene_fixture.hpp"

namespace engine {
namespace {

using engine::testing::SceneFixture;
using Steps = std::vector<std::string>;

// Counts how often its destructor ran, to see coroutine frames released.
struct Tracker {
  explicit Tracker(int* destroyed) : destroyed(destroyed) {}
  Tracker(const Tracker&) = delete;
  ~Tracker() { ++*destroyed; }
  int* destroyed;
};

// The tracker lives in the outer coroutine's frame, so the count rises both when the body ends
// normally and when the suspended frame is destroyed by a stop.
Routine Waiter(Steps* steps, int* destroyed, std::function<Routine(Steps*)> body) {
  Tracker tracker(destroyed);
  co_await body(steps);
}

Routine FrameSteps(Steps* steps) {
  steps->push_back("begin");
  co_await WaitFrame{};
  steps->push_back("after frame");
  co_await WaitFrame{};
  steps->push_back("after second frame");
}

Routine GameSeconds(Steps* steps, double seconds) {
  co_await WaitSeconds{seconds};
  steps->push_back("game");
}

Routine RealSeconds(Steps* steps, double seconds) {
  co_await WaitSecondsRealtime{seconds};
  steps->push_back("real");
}

// Ticks before waiting, so the count is one for the start plus one per frame.
Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await WaitFrame{};
  }
}

TEST(RoutineTest, BodyRunsAtOnceThenOnceAFrame) {
  SceneFixture f;
  Steps steps;
  Node& node = f.scene.CreateNode("N");
  const RoutineHandle handle = node.StartRoutine(FrameSteps(&steps));
  EXPECT_EQ(steps, (Steps{"begin"}));
  f.Frame();
  EXPECT_EQ(steps, (Steps{"begin", "after frame"}));
  EXPECT_TRUE(handle.IsRunning());
  f.Frame();
  EXPECT_FALSE(handle.IsRunning());
  f.Frame();
  EXPECT_EQ(steps.size(), 3u);
  EXPECT_EQ(f.scene.Routines().RunningCount(), 0u);
}

TEST(RoutineTest, SecondsWaitsAndTimeScale) {
  struct Case {
    const char* name;
    float timeScale;
    int frames;  // of 0.1 s each
    Steps expected;
  };
  // Each wait lasts 1 s. Eleven frames give 1.1 s of real time but only 0.55 s of game time at
  // half speed; 21 frames give 1.05 s. The counts stay clear of exactly ten steps, where summing
  // 0.1 can fall just short of 1. When both waits end in the same frame, the routine started first
  // reports first.
  const std::vector<Case> cases = {
      {"both elapse", 1.0f, 11, {"game", "real"}},
      {"neither elapses early", 1.0f, 9, {}},
      {"half speed delays game time", 0.5f, 11, {"real"}},
      {"half speed, long enough", 0.5f, 21, {"real", "game"}},
      {"paused game time, real time goes on", 0.0f, 100, {"real"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture f;
    Steps steps;
    Node& node = f.scene.CreateNode("N");
    f.time.SetTimeScale(c.timeScale);
    node.StartRoutine(GameSeconds(&steps, 1.0));
    node.StartRoutine(RealSeconds(&steps, 1.0));
    f.Frames(c.frames, 0.1);
    EXPECT_EQ(steps, c.expected);
  }
}

TEST(RoutineTest, EndOfFrameComesAfterFrameRoutinesOfTheSameFrame) {
  SceneFixture f;
  Steps steps;
  Node& node = f.scene.CreateNode("N");
  struct Bodies {
    // The bodies take their state as parameters because those are copied into the coroutine frame;
    // a lambda's captures stay in the closure, which may be gone when the routine resumes.
    static Routine EndOfFrame(Steps* steps) {
      co_await WaitEndOfFrame{};
      steps->push_back("end 1");
      co_await WaitEndOfFrame{};
      steps->push_back("end 2");
    }
    static Routine Frame(Steps* steps) {
      co_await WaitFrame{};
      steps->push_back("frame 1");
      co_await WaitFrame{};
      steps->push_back("frame 2");
    }
  };
  node.StartRoutine(Bodies::EndOfFrame(&steps));
  node.StartRoutine(Bodies::Frame(&steps));
  f.Frame();
  EXPECT_EQ(steps, (Steps{"frame 1", "end 1"}));
  f.Frame();
  EXPECT_EQ(steps, (Steps{"frame 1", "end 1", "frame 2", "end 2"}));
}

TEST(RoutineTest, WaitUntilChecksEachFrameAndSkipsWhenAlreadyTrue) {
  SceneFixture f;
  Steps steps;
  bool open = false;
  Node& node = f.scene.CreateNode("N");
  struct Bodies {
    static Routine Gate(Steps* steps, bool* open, const char* name) {
      // Captures the pointer, so each check reads the current value of open.
      co_await WaitUntil{[open] { return *open; }};
      steps->push_back(name);
    }
  };
  node.StartRoutine(Bodies::Gate(&steps, &open, "gate"));
  f.Frames(3);
  EXPECT_TRUE(steps.empty());
  open = true;
  node.StartRoutine(Bodies::Gate(&steps, &open, "immediate"));
  // The true condition lets the new routine pass within StartRoutine, while the older one is
  // tested again only in the next frame.
  EXPECT_EQ(steps, (Steps{"immediate"}));
  f.Frame();
  EXPECT_EQ(steps, (Steps{"immediate", "gate"}));
}

TEST(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  SceneFixture f;
  Steps steps;
  int destroyed = 0;
  Node& node = f.scene.CreateNode("N");
  node.StartRoutine(Waiter(&steps, &destroyed, FrameSteps));
  f.Frames(2);
  EXPECT_EQ(steps, (Steps{"begin", "after frame", "after second frame"}));
  // The outer routine resumes in the same frame its body ends, with no frame spent in between.
  EXPECT_EQ(destroyed, 1);
}

TEST(RoutineTest, StopsReleaseTheFrame) {
  struct Case {
    const char* name;
    std::function<void(SceneFixture&, Node&, const RoutineHandle&)> stop;
  };
  const std::vector<Case> cases = {
      {"stop by handle",
       [](SceneFixture&, Node& node, const RoutineHandle& h) { node.StopRoutine(h); }},
      {"stop all", [](SceneFixture&, Node& node, const RoutineHandle&) { node.StopAllRoutines(); }},
      {"deactivate node",
       [](SceneFixture&, Node& node, const RoutineHandle&) { node.SetActive(false); }},
      {"deactivate parent",
       [](SceneFixture&, Node& node, const RoutineHandle&) { node.Parent()->SetActive(false); }},
      {"destroy node",
       [](SceneFixture& f, Node& node, const RoutineHandle&) {
         // Destroy only queues the node, so the queue is processed here to finish the removal
         // before the checks.
         node.Destroy();
         f.scene.ProcessDestroyQueue();
       }},
      {"destroy parent",
       [](SceneFixture& f, Node& node, const RoutineHandle&) {
         node.Parent()->Destroy();
         f.scene.ProcessDestroyQueue();
       }},
      {"unload", [](SceneFixture& f, Node&, const RoutineHandle&) { f.scene.Unload(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture f;
    Steps steps;
    int destroyed = 0;
    Node& node = f.scene.CreateNode("Parent").CreateChild("Child");
    const RoutineHandle handle = node.StartRoutine(Waiter(&steps, &destroyed, FrameSteps));
    c.stop(f, node, handle);
    // Checked before any further frame runs: the stop itself must release the suspended coroutine,
    // not a later resume.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(handle.IsRunning());
    f.Frames(3);
    EXPECT_EQ(steps, (Steps{"begin"}));
  }
}

TEST(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
  SceneFixture f;
  Steps steps;
  int destroyed = 0;
  Node& node = f.scene.CreateNode("N");
  struct Bodies {
    static Routine Deactivating(Node* node, Steps* steps, int* destroyed) {
      Tracker tracker(destroyed);
      co_await WaitFrame{};
      // A running coroutine cannot have its frame destroyed under it, so the stop takes effect at
      // the next wait: the push below still happens and the second one does not.
      node->SetActive(false);
      steps->push_back("still running until the wait");
      co_await WaitFrame{};
      steps->push_back("never");
    }
  };
  node.StartRoutine(Bodies::Deactivating(&node, &steps, &destroyed));
  f.Frames(3);
  EXPECT_EQ(steps, (Steps{"still running until the wait"}));
  EXPECT_EQ(destroyed, 1);
}

TEST(RoutineTest, RefusedOnInactiveNodeAndComponentRoutinesStopWithTheComponent) {
  SceneFixture f;
  int ticks = 0;
  Node& node = f.scene.CreateNode("N");
  node.SetActive(false);
  {
    ScopedLogCapture capture;
    // The refused body never starts, so ticks is still 0 here and the later total is 3 rather than
    // 4.
    EXPECT_FALSE(node.StartRoutine(Forever(&ticks)).IsRunning());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "inactive"));
  }
  node.SetActive(true);
  struct Owner : ComponentOf<Owner> {};
  Owner& owner = node.AddComponent<Owner>();
  const RoutineHandle handle = owner.StartRoutine(Forever(&ticks));
  f.Frames(2);
  EXPECT_EQ(ticks, 3);
  // The node stays active, so only the component's removal can end the routine.
  owner.Destroy();
  f.scene.ProcessDestroyQueue();
  EXPECT_FALSE(handle.IsRunning());
  f.Frames(2);
  EXPECT_EQ(ticks, 3);
}

TEST(RoutineTest, ErrorInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
  SceneFixture f;
  int ticks = 0;
  Node& node = f.scene.CreateNode("N");
  struct Bodies {
    static Routine Failing() {
      co_await WaitFrame{};
      throw std::runtime_error("routine failed");
    }
    // The exception passes from Failing through this co_await and, uncaught here, ends the outer
    // routine as well.
    static Routine Outer() { co_await Failing(); }
  };
  ScopedLogCapture capture;
  node.StartRoutine(Bodies::Outer());
  node.StartRoutine(Forever(&ticks));
  f.Frames(2);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "routine failed"));
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(f.scene.Routines().RunningCount(), 1u);
}

}  // namespace
}  // namespace engine
