/*
 * Drives pointer input through a headless engine and checks which node receives it. Nodes with an
 * Image serve as hit targets; masks, opacity groups, inactive nodes and drawing order then decide
 * which of them a point reaches. Buttons count their clicks into integers owned by the test, so a
 * case can tell both that a tap landed and that no other control took it.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless_driver.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_area.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine {
namespace {

using testing::MakeBox;
using testing::MakeCanvas;

// Members are initialised in the order declared: the scene comes from the driver and the canvas is
// made in the scene, so this order must stay.
struct PointerFixture {
  HeadlessDriver driver;
  Scene& scene = driver.GetScene();
  Node& canvas = MakeCanvas(scene);

  // The listener keeps the pointer and not the number, so the counter must live as long as clicks
  // can arrive. The Image gives the 200 × 100 box something to hit.
  Button& MakeButton(Node& parent, const std::string& name, float x, float y, int* clicks) {
    Node& node = MakeBox(parent, name, x, y, 200, 100);
    node.AddComponent<Image>();
    auto& button = node.AddComponent<Button>();
    button.onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }
};

// The point (150, 150) lies in all the boxes, so each change peels off one layer: first the front
// box, then the back one, then the overlay's. Front is a sibling of Back and not its child, so a
// group on Back does not affect it.
TEST(PointerTest, HitTestFindsTheTopmostActiveTarget) {
  PointerFixture f;
  Node& back = MakeBox(f.canvas, "Back", 0, 0, 500, 500);
  back.AddComponent<Image>();
  Node& front = MakeBox(f.canvas, "Front", 100, 100, 100, 100);
  front.AddComponent<Image>();
  Node& label = MakeBox(front, "NotATarget", 0, 0, 100, 100);
  // This box fills Front and is drawn over it, yet with raycasts off the hit must fall through to
  // Front.
  label.AddComponent<Image>().SetRaycastEnabled(false);
  Node& overlayRoot = MakeCanvas(f.scene, "Overlay");
  overlayRoot.GetComponent<Canvas>()->sortingOrder = -1;  // drawn first, so below
  MakeBox(overlayRoot, "Below", 0, 0, 1080, 1920).AddComponent<Image>();

  EXPECT_EQ(f.driver.GetEngine().Events().HitTest({150, 150}), &front);
  EXPECT_EQ(f.driver.GetEngine().Events().HitTest({50, 50}), &back);
  // Back ends at 500, so only the box of the lower canvas is under this point.
  EXPECT_EQ(f.driver.GetEngine().Events().HitTest({900, 900})->Name(), "Below");
  front.SetActive(false);
  EXPECT_EQ(f.driver.GetEngine().Events().HitTest({150, 150}), &back);
  auto& group = back.AddComponent<OpacityGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(f.driver.GetEngine().Events().HitTest({150, 150})->Name(), "Below");
}

TEST(PointerTest, MaskClipsHitsOfItsChildren) {
  PointerFixture f;
  Node& viewport = MakeBox(f.canvas, "Viewport", 0, 0, 200, 200);
  viewport.AddComponent<RectMask>();
  Node& inside = MakeBox(viewport, "Tall", 0, 0, 200, 1000);
  inside.AddComponent<Image>();
  EXPECT_EQ(f.driver.GetEngine().Events().HitTest({100, 100}), &inside);
  // The point is inside the 1000 high child but below the 200 high viewport, and nothing else is
  // there to hit.
  EXPECT_EQ(f.driver.GetEngine().Events().HitTest({100, 500}), nullptr);
}

TEST(PointerTest, ButtonClicksRespectInteractableAndGroups) {
  struct Case {
    const char* name;
    // Runs after the button is built and before the click, with the button and its parent panel to
    // alter.
    std::function<void(Button&, Node&)> setup;
    int expectedClicks;
  };
  const std::vector<Case> cases = {
      {"plain", [](Button&, Node&) {}, 1},
      {"not interactable", [](Button& b, Node&) { b.SetInteractable(false); }, 0},
      {"group forbids",
       [](Button&, Node& panel) { panel.AddComponent<OpacityGroup>().interactable = false; }, 0},
      {"disabled component", [](Button& b, Node&) { b.SetEnabled(false); }, 0},
      {"covered by a blocker",
       [](Button&, Node& panel) {
         // Added after the button under the same parent, so it is drawn above it and takes the hit
         // though it has no click handler.
         MakeBox(panel, "Blocker", 0, 0, 1080, 1920).AddComponent<Image>();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerFixture f;
    int clicks = 0;
    Node& panel = MakeBox(f.canvas, "Panel", 0, 0, 1080, 1920);
    Button& button = f.MakeButton(panel, "Button", 100, 100, &clicks);
    c.setup(button, panel);
    // The middle of the button, which spans (100, 100) to (300, 200).
    f.driver.ClickAt({200, 150});
    EXPECT_EQ(clicks, c.expectedClicks);
  }
}

// A press on A released over B must click neither, and must still clear A's pressed state. The
// later clicks, by path and by node, show that the broken-off press left nothing behind.
TEST(PointerTest, ClickNeedsReleaseOnTheSameHandlerWithoutDrag) {
  PointerFixture f;
  int first = 0;
  int second = 0;
  Button& a = f.MakeButton(f.canvas, "A", 0, 0, &first);
  f.MakeButton(f.canvas, "B", 300, 0, &second);
  f.driver.PressAt({100, 50});
  EXPECT_TRUE(a.IsPressed());
  f.driver.ReleaseAt({400, 50});
  EXPECT_FALSE(a.IsPressed());
  EXPECT_EQ(first + second, 0);
  EXPECT_TRUE(f.driver.Click("Canvas/B"));
  EXPECT_TRUE(f.driver.Click(a.GetNode()));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  a.GetNode().SetActive(false);
  EXPECT_FALSE(f.driver.Click(a.GetNode()));
}

// A template and its copies wear one name: a tap by name goes to the first copy a tap reaches,
// past the inactive template and a copy covered by another control.
TEST(PointerTest, ATapByNameGoesToTheFirstNodeOfThatNameATapReaches) {
  PointerFixture f;
  int inTemplate = 0;
  int covered = 0;
  int open = 0;
  int onCover = 0;
  Node& templates = MakeBox(f.canvas, "Templates", 0, 0, 1080, 1920);
  f.MakeButton(templates, "Choice Button", 0, 0, &inTemplate);
  templates.SetActive(false);
  // Same place as the cover made next, which therefore lies on top and hides this copy from taps.
  f.MakeButton(f.canvas, "Choice Button", 0, 200, &covered);
  Button& cover = f.MakeButton(f.canvas, "Cover", 0, 200, &onCover);
  f.MakeButton(f.canvas, "Choice Button", 0, 400, &open);
  const EventSystem& events = f.driver.GetEngine().Events();

  EXPECT_TRUE(f.driver.Click("Choice Button"));
  EXPECT_EQ(open, 1);
  cover.GetNode().SetActive(false);
  // With the cover gone, the covered copy is reachable and comes before the open one, so the tap
  // moves to it.
  EXPECT_TRUE(f.driver.Click("Choice Button"));
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(inTemplate + onCover, 0);

  // None reachable: the first of that name is the one named, and nothing is tapped.
  f.canvas.SetActive(false);
  // An inactive node can still be named as the target, so a result here is no proof of a tap; the
  // result of Click is.
  EXPECT_EQ(events.TapTarget("Choice Button")->Parent(), &templates);
  EXPECT_FALSE(f.driver.Click("Choice Button"));
  EXPECT_EQ(events.TapTarget("No Such Button"), nullptr);
}

// The area has no Image, so it must be a hit target by itself. The click is reported last, after
// the release.
TEST(PointerTest, InputAreaReportsDownUpAndClick) {
  PointerFixture f;
  Node& area = MakeBox(f.canvas, "Area", 0, 0, 1080, 1920);
  auto& input = area.AddComponent<InputArea>();
  std::vector<std::string> events;
  input.onPointerDown.AddListener([&](const PointerEventData&) { events.push_back("down"); });
  input.onPointerUp.AddListener([&](const PointerEventData&) { events.push_back("up"); });
  input.onClick.AddListener([&](const PointerEventData&) { events.push_back("click"); });
  f.driver.ClickAt({500, 500});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace engine
