/*
 * Checks the frame loop through a headless driver: the order of phases within a frame, the clocks,
 * when layout is redone, and key presses. Each test builds a small scene, steps frames of a known
 * length and compares recorded steps, times or version counters. No real time passes, so an hour
 * takes only as many frames as it is cut into.
 */
#include <gtest/gtest.h>

#include "engine/frame/application.hpp"
#include "engine/headless/headless_driver.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/opacity_group.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine {
namespace {

using Steps = std::vector<std::string>;

// Records where in the frame its callbacks and routines run.
class Phases : public ComponentOf<Phases> {
 public:
  explicit Phases(Steps* steps) : steps_(steps) {}
  void OnApplicationFocus(bool focus) override { steps_->push_back(focus ? "focus" : "no focus"); }
  void OnApplicationPause(bool paused) override { steps_->push_back(paused ? "pause" : "resume"); }

 protected:
  void Start() override { StartRoutine(Run(steps_)); }
  void Update() override { steps_->push_back("update"); }
  void LateUpdate() override { steps_->push_back("late"); }

 private:
  // Static, with the list passed in, so the routine does not reach through the component. It never
  // ends by itself: each round waits for the next frame, then for the end of that frame.
  static Routine Run(Steps* steps) {
    for (;;) {
      co_await WaitFrame{};
      steps->push_back("routine");
      co_await WaitEndOfFrame{};
      steps->push_back("end of frame");
    }
  }
  Steps* steps_;
};

TEST(EngineTest, FramePhasesRunInOrder) {
  Steps steps;
  HeadlessDriver driver;
  driver.GetScene().CreateNode("N").AddComponent<Phases>(&steps);
  driver.Step();
  // The first frame also holds Start, which begins the routine, so its steps are dropped and only
  // a settled frame is compared.
  steps.clear();
  driver.Step();
  EXPECT_EQ(steps, (Steps{"update", "routine", "late", "end of frame"}));
  steps.clear();
  // An absence takes two frames: one after focus is lost and the pause is told, one after the
  // return. The two calls come in reverse order on the way back.
  driver.LeaveAndReturn(90);
  EXPECT_EQ(steps, (Steps{"no focus", "pause", "update", "routine", "late", "end of frame",
                          "resume", "focus", "update", "routine", "late", "end of frame"}));
}

TEST(EngineTest, DeviceClockMovesWithFramesAndAbsences) {
  HeadlessDriver driver(0.5);
  const double start = driver.DeviceClock().Now();
  driver.Step(4);
  EXPECT_DOUBLE_EQ(driver.DeviceClock().Now(), start + 2.0);
  // The device's clock may even go backwards, as when a user changes it; the time since startup
  // stays at 4 × 0.5 = 2 s.
  driver.AdvanceDeviceClock(-3600);
  EXPECT_DOUBLE_EQ(driver.DeviceClock().Now(), start + 2.0 - 3600);
  EXPECT_DOUBLE_EQ(driver.GetEngine().GetTime().RealtimeSinceStartup(), 2.0);
  driver.StepSeconds(10);
  // Ten seconds at 0.5 s a frame are 20 frames, on top of the first 4.
  EXPECT_EQ(driver.GetEngine().GetTime().FrameCount(), 24);
  int frames = 0;
  EXPECT_TRUE(driver.StepUntil([&] { return ++frames == 3; }));
  // The condition never holds, so the driver gives up after 5 frames and says so.
  EXPECT_FALSE(driver.StepUntil([] { return false; }, 5));
}

TEST(EngineTest, LongHeadlessFramesKeepGameAndRealTimeInStep) {
  HeadlessDriver driver;
  driver.SetFrameSeconds(5.0);
  const double start = driver.DeviceClock().Now();
  driver.StepSeconds(3600);
  const Time& time = driver.GetEngine().GetTime();
  // 3600 s in frames of 5 s make 720. Game time reaches the full hour too, so long frames are not
  // cut short.
  EXPECT_EQ(time.FrameCount(), 720);
  EXPECT_DOUBLE_EQ(time.GameTime(), 3600.0);
  EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 3600.0);
  EXPECT_DOUBLE_EQ(driver.DeviceClock().Now(), start + 3600.0);
}

TEST(EngineTest, LayoutIsRebuiltAtTheEndOfAFrameThatChangedSomething) {
  HeadlessDriver driver;
  Node& canvas = testing::MakeCanvas(driver.GetScene());
  Node& column = testing::MakeBox(canvas, "Column", 0, 0, 500, 10);
  column.AddComponent<VerticalLayout>();
  column.AddComponent<ContentSizeFitter>();
  Node& text = column.CreateChild("Text");
  text.AddComponent<RectTransform>();
  auto& label = text.AddComponent<Label>();
  driver.Step();
  // Taken after a first frame, which has already laid out and drawn the new scene.
  const auto version = driver.GetEngine().VisualVersion();
  driver.Step(3);
  EXPECT_EQ(driver.GetEngine().VisualVersion(), version);  // nothing changed, nothing to draw
  label.SetText("line\nline\nline");
  driver.Step();
  EXPECT_GT(driver.GetEngine().VisualVersion(), version);
  // Three lines of 36 × 1.2 make 129.6; the fitter has stretched the column from its first height
  // of 10.
  EXPECT_FLOAT_EQ(NodeRect(column).height, 3 * 36 * 1.2f);
}

// Colours and drawn shapes move nothing: the frame draws them without laying the scene out again.
TEST(EngineTest, AChangeOfColourIsDrawnWithoutANewLayoutAndAChangeOfTextIsLaidOut) {
  HeadlessDriver driver;
  Node& canvas = testing::MakeCanvas(driver.GetScene());
  Node& column = testing::MakeBox(canvas, "Column", 0, 0, 500, 10);
  column.AddComponent<VerticalLayout>();
  auto& fade = column.AddComponent<OpacityGroup>();
  Node& text = column.CreateChild("Text");
  text.AddComponent<RectTransform>();
  auto& label = text.AddComponent<Label>();
  label.SetText("line");
  driver.Step();
  const Scene& scene = driver.GetScene();
  // Two counters: one rises with anything that has to be drawn again, the other only when the
  // layout changes. A colour moves the first, a new text both.
  auto drawn = scene.VisualVersion();
  const auto laidOut = scene.LayoutVersion();

  label.SetColor({1, 0, 0, 1});
  fade.SetAlpha(0.5f);
  driver.Step();
  EXPECT_GT(scene.VisualVersion(), drawn);
  EXPECT_EQ(scene.LayoutVersion(), laidOut);

  drawn = scene.VisualVersion();
  label.SetText("line\nline");
  driver.Step();
  EXPECT_GT(scene.VisualVersion(), drawn);
  EXPECT_GT(scene.LayoutVersion(), laidOut);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(EngineTest, KeysArePressedForOneFrameAndQuitIsRequested) {
  // Quits when Escape is pressed, as the back key does on a phone.
  struct Quitter : ComponentOf<Quitter> {
    explicit Quitter(const Keyboard* keys) : keys(keys) {}
    const Keyboard* keys;
    int presses = 0;
    void Update() override {
      if (keys->WasPressedThisFrame(Key::Escape)) {
        ++presses;
        Application::Quit();
      }
    }
  };
  HeadlessDriver driver;
  auto& quitter =
      driver.GetScene().CreateNode("Quitter").AddComponent<Quitter>(&driver.GetEngine().Keys());
  driver.Step(2);
  EXPECT_FALSE(Application::QuitRequested());
  // A queued key takes effect in the next frame, so a step has to follow before it can be seen.
  driver.GetEngine().Keys().Queue(Key::Escape, true);
  driver.Step();
  EXPECT_TRUE(driver.GetEngine().Keys().IsHeld(Key::Escape));
  driver.Step(3);  // held, not pressed again
  EXPECT_EQ(quitter.presses, 1);
  EXPECT_TRUE(Application::QuitRequested());
  // The request is kept by Application, not by the driver, and stays until it is cleared.
  Application::ClearQuitRequest();
  driver.GetEngine().Keys().Queue(Key::Escape, false);
  driver.Step();
  EXPECT_TRUE(driver.GetEngine().Keys().WasReleasedThisFrame(Key::Escape));
  // Presses the key and runs the frames for it, so the count is already 2 on the next line. The
  // release before it is needed, or the key would still be held and not newly pressed.
  driver.PressKey(Key::Escape);
  EXPECT_EQ(quitter.presses, 2);
}

}  // namespace
}  // namespace engine
