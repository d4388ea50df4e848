#include <gtest/gtest.h>

#include "engine/log/capture_sink.hpp"
#include "tests/engine/support/scene_fixture.hpp"

namespace engine {
namespace {

using engine::testing::Recorder;
using engine::testing::SceneFixture;
using Log = std::vector<std::string>;

struct Tag : ComponentOf<Tag> {
  explicit Tag(int value = 0) : value(value) {}
  int value;
};
struct OtherTag : ComponentOf<OtherTag> {};

TEST(SceneTest, CallbacksFollowTheLifecycle) {
  Log log;  // outlives the scene, which reports its final callbacks
  SceneFixture f;
  Node& node = f.scene.CreateNode("A");
  node.AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
  f.Frames(2);
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
  log.clear();
  node.SetActive(false);
  f.Frame();
  node.SetActive(true);
  f.Frame();
  node.Destroy();
  EXPECT_EQ(f.scene.Find("A"), &node);  // still there until the end of the frame
  f.scene.ProcessDestroyQueue();
  EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnEnable", "a:Update", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(f.scene.Find("A"), nullptr);
}

TEST(SceneTest, ComponentOnInactiveNodeWakesOnFirstActivation) {
  Log log;  // outlives the scene, which reports its final callbacks
  SceneFixture f;
  Node& parent = f.scene.CreateNode("Parent");
  Node& child = parent.CreateChild("Child");
  parent.SetActive(false);
  auto& recorder = child.AddComponent<Recorder>(&log, "c");
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
  recorder.SetEnabled(false);
  f.Frame();
  recorder.SetEnabled(true);
  f.Frame();
  EXPECT_EQ(log,
            (Log{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable", "c:Start", "c:Update"}));
  // A node destroyed without ever being active gets no destroy callback.
  log.clear();
  parent.SetActive(false);
  Node& sleeper = parent.CreateChild("Sleeper");
  sleeper.AddComponent<Recorder>(&log, "s");
  parent.Destroy();
  f.Frame();
  EXPECT_EQ(log, (Log{"c:OnDisable", "c:OnDestroy"}));
}

TEST(SceneTest, LookupByPathNameAndType) {
  SceneFixture f;
  Node& root = f.scene.CreateNode("Root");
  Node& panel = root.CreateChild("Panel");
  Node& title = panel.CreateChild("Title");
  Node& hidden = root.CreateChild("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Tag>(2);
  title.AddComponent<Tag>(1);
  EXPECT_EQ(f.scene.Find("Root/Panel/Title"), &title);
  EXPECT_EQ(f.scene.Find("/Root/Panel"), &panel);
  EXPECT_EQ(f.scene.Find("Root/Nope"), nullptr);
  EXPECT_EQ(root.Find("Panel/Title"), &title);
  EXPECT_EQ(root.FindRecursive("Title"), &title);
  EXPECT_EQ(f.scene.FindByName("Hidden"), &hidden);
  EXPECT_EQ(title.Path(), "Root/Panel/Title");
  EXPECT_EQ(root.GetComponentInChildren<Tag>()->value, 1);
  EXPECT_EQ(root.GetComponentsInChildren<Tag>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Tag>(true).size(), 2u);
  EXPECT_EQ(title.GetComponentInParent<Tag>()->value, 1);
  EXPECT_EQ(title.GetComponent<OtherTag>(), nullptr);
  EXPECT_EQ(f.scene.FindObjectsOfType<Tag>(true).size(), 2u);
  EXPECT_EQ(f.scene.FindObjectOfType<Tag>()->value, 1);
}

TEST(SceneTest, TemplatesAreCopiedWithComponentsAndInnerReferences) {
  Log log;  // outlives the scene, which reports its final callbacks
  SceneFixture f;
  auto prefab = Node::CreateTemplate("Button");
  auto& outer = prefab->AddComponent<Recorder>(&log, "outer");
  Node& label = prefab->CreateChild("Label");
  auto& inner = label.AddComponent<Recorder>(&log, "inner");
  label.AddComponent<Tag>(7);
  prefab->CreateChild("Off").SetActive(false);
  outer.partner = &inner;
  Recorder outside(&log, "outside");
  inner.partner = &outside;
  EXPECT_TRUE(log.empty());  // templates receive no callbacks

  Node& holder = f.scene.CreateNode("Holder");
  Node& copy = f.scene.Instantiate(*prefab, &holder);
  EXPECT_EQ(log, (Log{"outer:Awake", "outer:OnEnable", "inner:Awake", "inner:OnEnable"}));
  EXPECT_EQ(copy.Parent(), &holder);
  Node* copiedLabel = copy.Find("Label");
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_NE(copiedLabel, &label);
  EXPECT_EQ(copiedLabel->GetComponent<Tag>()->value, 7);
  EXPECT_EQ(copy.GetComponent<Recorder>()->partner, copiedLabel->GetComponent<Recorder>());
  EXPECT_EQ(copiedLabel->GetComponent<Recorder>()->partner, &outside);
  EXPECT_FALSE(copy.Find("Off")->ActiveSelf());
  Tag& copiedTag = f.scene.Instantiate(*label.GetComponent<Tag>(), &holder);
  EXPECT_EQ(copiedTag.value, 7);
  EXPECT_EQ(copiedTag.GetNode().Parent(), &holder);
  // Destroying copies leaves the template intact.
  copy.Destroy();
  f.Frame();
  EXPECT_EQ(prefab->Find("Label"), &label);
}

TEST(SceneTest, DestructionIsDeferredAndHandlesSeeIt) {
  SceneFixture f;
  Node& a = f.scene.CreateNode("A");
  Node& b = a.CreateChild("B");
  Handle<Node> handleA(&a);
  Handle<Node> handleB(&b);
  Handle<Tag> tag(&b.AddComponent<Tag>());
  b.Destroy();
  b.Destroy();
  EXPECT_TRUE(handleB);
  f.Frame();
  EXPECT_FALSE(handleB);
  EXPECT_FALSE(tag);
  EXPECT_TRUE(handleA);
  EXPECT_EQ(a.ChildCount(), 0u);
  // Destroying a component alone.
  EXPECT_EQ(a.GetComponent<Tag>(), nullptr);
  Tag& lone = a.AddComponent<Tag>();
  EXPECT_EQ(a.GetComponent<Tag>(), &lone);  // lookups see added components
  lone.Destroy();
  EXPECT_EQ(a.GetComponent<Tag>(), nullptr);  // a pending component is no longer found
  f.Frame();
  EXPECT_EQ(a.ComponentCount(), 0u);
}

TEST(SceneTest, DestroyFromCallbackAndUnload) {
  struct SelfDestroying : ComponentOf<SelfDestroying> {
    void Update() override { GetNode().Destroy(); }
  };
  Log log;  // outlives the scene, which reports its final callbacks
  SceneFixture f;
  f.scene.CreateNode("Doomed").AddComponent<SelfDestroying>();
  Node& keeper = f.scene.CreateNode("Keeper");
  keeper.SetPersistent(true);
  f.scene.CreateNode("Level").AddComponent<Recorder>(&log, "level");
  f.Frame();
  EXPECT_EQ(f.scene.Find("Doomed"), nullptr);
  int unloaded = 0;
  const int id = f.scene.AddUnloadedListener([&] { ++unloaded; });
  f.scene.Unload();
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(f.scene.RootCount(), 1u);
  EXPECT_EQ(&f.scene.Root(0), &keeper);
  EXPECT_EQ(log.back(), "level:OnDestroy");
  f.scene.RemoveUnloadedListener(id);
  f.scene.Unload();
  EXPECT_EQ(unloaded, 1);
}

TEST(SceneTest, UnloadFromACallbackWaitsForTheEndOfTheFrame) {
  struct Unloader : ComponentOf<Unloader> {
    void Update() override { GetScene()->Unload(); }
  };
  Log log;
  SceneFixture f;
  f.scene.CreateNode("Level").AddComponent<Unloader>();
  f.scene.CreateNode("Later").AddComponent<Recorder>(&log, "later");
  int unloaded = 0;
  f.scene.AddUnloadedListener([&] { ++unloaded; });
  f.Frame();
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(f.scene.RootCount(), 0u);
  // The node after the unloading one still got its Update in that frame.
  EXPECT_EQ(log, (Log{"later:Awake", "later:OnEnable", "later:Start", "later:Update",
                      "later:OnDisable", "later:OnDestroy"}));
}

TEST(SceneTest, ReparentingAndSiblingOrder) {
  Log log;  // outlives the scene, which reports its final callbacks
  SceneFixture f;
  Node& on = f.scene.CreateNode("On");
  Node& off = f.scene.CreateNode("Off");
  off.SetActive(false);
  Node& item = on.CreateChild("Item");
  on.CreateChild("Second");
  item.AddComponent<Recorder>(&log, "item");
  item.SetParent(&off);
  EXPECT_FALSE(item.ActiveInHierarchy());
  EXPECT_EQ(log.back(), "item:OnDisable");
  item.SetParent(&on);
  EXPECT_EQ(item.SiblingIndex(), 1u);
  ScopedLogCapture capture;
  on.SetParent(&item);  // would not be a tree any more
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "cannot be moved"));
  item.SetAsFirstSibling();
  EXPECT_EQ(on.Child(0).Name(), "Item");
  EXPECT_EQ(log.back(), "item:OnEnable");
}

// Counts Update and LateUpdate calls of one kind of component.
struct LateCounter : ComponentOf<LateCounter> {
  int lateUpdates = 0;

 protected:
  void LateUpdate() override { ++lateUpdates; }
};

// The walk skips subtrees with nothing to run each frame; whatever moves in the tree, a component
// with a callback is reached again, and one that joins a skipped subtree gets its Start.
TEST(SceneTest, TheFrameWalkReachesEveryCallbackWhereverTheTreeChanges) {
  Log log;  // outlives the scene, which reports its final callbacks
  SceneFixture f;
  Node& quiet = f.scene.CreateNode("Quiet");
  for (int i = 0; i < 5; ++i) quiet.CreateChild("Row").AddComponent<Tag>(i);
  Node& deep = quiet.Child(4).CreateChild("Deep");
  deep.AddComponent<Recorder>(&log, "deep");
  f.Frames(2);
  EXPECT_EQ(log, (Log{"deep:Awake", "deep:OnEnable", "deep:Start", "deep:Update", "deep:Update"}));

  // Joining a subtree the walk has been skipping.
  log.clear();
  Node& other = f.scene.CreateNode("Other");
  other.CreateChild("Plain").AddComponent<Tag>();
  f.Frames(3);
  other.Child(0).AddComponent<Recorder>(&log, "late");
  f.Frame();
  EXPECT_EQ(log, (Log{"deep:Update", "deep:Update", "deep:Update", "late:Awake", "late:OnEnable",
                      "deep:Update", "late:Start", "late:Update"}));

  // Moved to another quiet parent, whose old parent then goes.
  log.clear();
  Node& keeper = f.scene.CreateNode("Keeper");
  keeper.AddComponent<Tag>();
  f.Frame();
  deep.SetParent(&keeper);
  quiet.Destroy();
  f.Frames(2);
  EXPECT_EQ(log, (Log{"deep:Update", "late:Update", "late:Update", "deep:Update", "late:Update",
                      "deep:Update"}));

  // A component removed and another added in its place: the place is walked again.
  log.clear();
  deep.GetComponent<Recorder>()->Destroy();
  f.Frame();
  deep.AddComponent<Recorder>(&log, "again");
  f.Frame();
  EXPECT_EQ(log, (Log{"late:Update", "deep:OnDisable", "deep:OnDestroy", "again:Awake",
                      "again:OnEnable", "late:Update", "again:Start", "again:Update"}));

  // A copy of a quiet template that carries a callback below it.
  log.clear();
  auto prefab = Node::CreateTemplate("Prefab");
  prefab->AddComponent<Tag>();
  prefab->CreateChild("Inner").AddComponent<LateCounter>();
  Node& copy = f.scene.Instantiate(*prefab, &keeper);
  f.Frames(3);
  EXPECT_EQ(copy.Find("Inner")->GetComponent<LateCounter>()->lateUpdates, 3);
  // A copy of a copy made in the scene (it starts from its original's count).
  Node& second = f.scene.Instantiate(copy, &keeper);
  f.Frame();
  EXPECT_EQ(second.Find("Inner")->GetComponent<LateCounter>()->lateUpdates, 3 + 1);
  EXPECT_EQ(copy.Find("Inner")->GetComponent<LateCounter>()->lateUpdates, 4);
}

TEST(SceneTest, CallbackErrorsAreLoggedAndTheFrameGoesOn) {
  struct Throwing : ComponentOf<Throwing> {
    void Update() override { throw std::runtime_error("boom"); }
  };
  Log log;  // outlives the scene, which reports its final callbacks
  SceneFixture f;
  f.scene.CreateNode("Bad").AddComponent<Throwing>();
  f.scene.CreateNode("Good").AddComponent<Recorder>(&log, "good");
  ScopedLogCapture capture;
  f.Frame();
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(log.back(), "good:Update");
}

TEST(SceneTest, VisualVersionMovesOnVisibleChanges) {
  SceneFixture f;
  Node& node = f.scene.CreateNode("N");
  auto version = f.scene.VisualVersion();
  f.Frame();
  EXPECT_EQ(f.scene.VisualVersion(), version);
  node.SetActive(false);
  EXPECT_GT(f.scene.VisualVersion(), version);
  version = f.scene.VisualVersion();
  node.SetActive(false);
  EXPECT_EQ(f.scene.VisualVersion(), version);
  node.SetLocalPosition({1, 2});
  EXPECT_GT(f.scene.VisualVersion(), version);
}

TEST(SceneTest, WorldTransformComposes) {
  SceneFixture f;
  Node& parent = f.scene.CreateNode("P");
  parent.SetLocalPosition({100, 50});
  parent.SetLocalScale({2, 2});
  Node& child = parent.CreateChild("C");
  child.SetLocalPosition({10, 5});
  EXPECT_EQ(child.WorldPosition(), (Vec2{120, 60}));
  parent.SetLocalRotation(90);
  EXPECT_NEAR(child.WorldPosition().x, 90, 1e-3);
  EXPECT_NEAR(child.WorldPosition().y, 70, 1e-3);
  child.SetWorldPosition({100, 50});
  EXPECT_NEAR(child.LocalPosition().x, 0, 1e-3);
}

}  // namespace
}  // namespace engine
