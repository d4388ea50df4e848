/*
 * Checks which sprites a scene hands over for drawing, in what order, and where a sprite lands in
 * the world. The first test sets the layer names, which are shared static state, and puts them
 * back at the end. The second works out a rectangle from the parent's position and scale.
 */
#include "engine/sprites/sprite_renderer.hpp"

#include <gtest/gtest.h>

#include "tests/engine/support/scene_fixture.hpp"

namespace engine {
namespace {

TEST(SpriteRendererTest, DrawOrderFollowsLayersThenOrderThenScene) {
  SortingLayers::SetNames({"Background", "Characters", "Faces"});
  testing::SceneFixture f;
  const auto add = [&](const char* name, const char* layer, int order) -> SpriteRenderer& {
    auto& sprite = f.scene.CreateNode(name).AddComponent<SpriteRenderer>();
    sprite.SetPicture({std::string("Pictures/") + name, 100, 200});
    sprite.SetSortingLayer(layer);
    sprite.SetOrderInLayer(order);
    return sprite;
  };
  add("face", "Faces", 0);
  add("hero", "Characters", 2);
  add("friend", "Characters", 1);
  add("park", "Background", 0);
  add("mystery", "Unknown", 5);  // an unknown layer draws with the first
  add("hidden", "Faces", 9).GetNode().SetActive(false);
  add("empty", "Faces", 9).SetPicture({});
  std::vector<std::string> order;
  for (const SpriteRenderer* sprite : CollectSprites(f.scene))
    order.push_back(sprite->GetNode().Name());
  // Park and mystery share layer 0, where order 0 goes before 5; friend (1) goes before hero (2)
  // though created after it. The inactive node and the empty picture are left out.
  EXPECT_EQ(order, (std::vector<std::string>{"park", "mystery", "friend", "hero", "face"}));
  EXPECT_EQ(SortingLayers::IndexOf("Faces"), 2);
  SortingLayers::SetNames({});
  EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default"}));
}

TEST(SpriteRendererTest, WorldRectUsesPositionScaleAndPivot) {
  testing::SceneFixture f;
  Node& slot = f.scene.CreateNode("Slot");
  slot.SetLocalPosition({500, 1000});
  slot.SetLocalScale({2, 2});
  auto& sprite = slot.CreateChild("Body").AddComponent<SpriteRenderer>();
  sprite.SetPicture({"Characters/body", 100, 300});
  sprite.pivot = {0.5f, 1.0f};  // feet on the slot
  // The size doubles to 200 by 600; the pivot then takes off half the width and the full height:
  // 500 - 100 = 400 and 1000 - 600 = 400.
  EXPECT_EQ(sprite.WorldRect(), (Rect{400, 400, 200, 600}));
  const auto version = f.scene.VisualVersion();
  sprite.SetAlpha(0.5f);
  EXPECT_GT(f.scene.VisualVersion(), version);
  EXPECT_FLOAT_EQ(sprite.Alpha(), 0.5f);
}

}  // namespace
}  // namespace engine
