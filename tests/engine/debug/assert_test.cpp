#include <gtest/gtest.h>

#include "tests/engine/support/scene_fixture.hpp"

namespace engine {
namespace {

struct Tag : ComponentOf<Tag> {};

// Misuse a caller can make stops at the call with a message that names the fix, instead of
// reading past the end of a vector.
TEST(AssertDeathTest, MisuseOfTheSceneTreeStopsWithTheFix) {
#ifdef NDEBUG
  GTEST_SKIP() << "checks are compiled out in release builds";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::SceneFixture f;
  Node& node = f.scene.CreateNode("A");
  EXPECT_DEATH(node.Child(0), "check the count first");
  EXPECT_DEATH(node.ComponentAt(3), "check the count first");
  Tag detached;
  EXPECT_DEATH(detached.GetNode(), "add it to a node first");
#endif
}

}  // namespace
}  // namespace engine
