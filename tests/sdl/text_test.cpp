// Text with the real fonts: measuring and wrapping Cyrillic through the engine's labels, and
// the texture cache that keeps labels from being rasterised again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/frame/engine.hpp"
#include "engine/scene/node.hpp"
#include "engine/sdl/font_set.hpp"
#include "engine/sdl/letterbox.hpp"
#include "engine/sdl/scene_renderer.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ttf_text_measurer.hpp"
#include "engine/time/manual_clock.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_measurer.hpp"

namespace engine::sdl {
namespace {

// Labels get their measurer through SetTextMeasurer and not from the fixture directly, so SetUp
// installs it before any label exists and TearDown takes it back for the tests that follow.
class TextTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fonts.Available()) GTEST_SKIP() << "the label font is not installed";
    measurer = std::make_shared<TtfTextMeasurer>(fonts);
    SetTextMeasurer(measurer);
    root = &engine.GetScene().CreateNode("Root");
    root->AddComponent<Canvas>();
  }
  void TearDown() override {
    // The scene renderer draws through target, so it goes before target, and target before the
    // surface it draws into.
    renderer.reset();
    if (target) SDL_DestroyRenderer(target);
    if (surface) SDL_FreeSurface(surface);
    SetTextMeasurer(nullptr);
  }

  // With both anchors and the pivot at zero, the size delta is the label's size itself and its
  // left edge lies at 10, so its right edge is at 10 + width.
  Label& MakeLabel(const std::string& text, float width, float fontSize = 40.0f) {
    Node& node = root->CreateChild("Label");
    auto& transform = EnsureRectTransform(node);
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0, 0});
    transform.SetAnchoredPosition({10, 10});
    transform.SetSizeDelta({width, 400});
    auto& label = node.AddComponent<Label>();
    label.SetFontSize(fontSize);
    label.SetText(text);
    return label;
  }

  // Made on first use, so tests that only measure create no surface. It also sets target, which
  // stays null until this has been called.
  SceneRenderer& Renderer() {
    if (!renderer) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
      target = SDL_CreateSoftwareRenderer(surface);
      renderer = std::make_unique<SceneRenderer>(target, fonts, "");
    }
    return *renderer;
  }

  FontSet fonts;
  std::shared_ptr<TtfTextMeasurer> measurer;
  ManualMonotonicClock clock;
  // Members are built in the order they are declared and destroyed in reverse, so the clock has to
  // stay above the engine that is given it.
  Engine engine{clock};
  Node* root = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* target = nullptr;
  std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(TextTest, MeasuresCyrillicWithTheRealFont) {
  const TextStyle regular{"", 40.0f, false, false};
  const TextStyle bold{"", 40.0f, true, false};
  // Real glyphs differ in width, unlike fixed metrics: "Ш" is wider than "г".
  EXPECT_GT(measurer->Advance(U'Ш', regular), measurer->Advance(U'г', regular));
  EXPECT_GT(measurer->Advance(U'Ж', bold), measurer->Advance(U'Ж', regular));
  EXPECT_NEAR(measurer->Advance(U'Ж', {"", 80.0f, false, false}),
              2.0f * measurer->Advance(U'Ж', regular), 1.0f);
  EXPECT_GT(measurer->LineHeight(regular), 40.0f);
  EXPECT_LT(measurer->LineHeight(regular), 60.0f);
  EXPECT_EQ(measurer->Advance(U'\n', regular), 0.0f);
}

TEST_F(TextTest, LabelsWrapCyrillicToTheirWidthAndGrowWithTheText) {
  Label& label = MakeLabel("Мирела открыла блог и написала первую запись о городе", 360.0f);
  EXPECT_GE(label.LineCount(), 3);
  for (size_t i = 0; i < label.CharacterCount(); ++i) {
    const auto& c = label.Character(i);
    // Only visible characters are held to the right edge, 10 from MakeLabel plus the width of 360,
    // with half a unit for rounding.
    if (c.visible) {
      EXPECT_LE(c.rect.Right(), 10.0f + 360.0f + 0.5f);
    }
  }
  const float lineHeight = measurer->LineHeight(label.Style());
  EXPECT_NEAR(label.PreferredHeight(), lineHeight * static_cast<float>(label.LineCount()), 0.5f);
  // At 5000 the whole text fits on one line, whatever the label's own width of 360 is.
  const float oneLine = label.PreferredHeightFor(5000.0f);
  EXPECT_NEAR(oneLine, lineHeight, 0.5f);
  EXPECT_GT(label.PreferredWidth(), 360.0f);
}

TEST_F(TextTest, ALabelDrawnAgainIsNotRasterisedAgain) {
  Label& label = MakeLabel("Привет, <b>мир</b>! <i>Как дела?</i>", 900.0f);
  const Letterbox box(540, 960);
  Renderer().Draw(engine.GetScene(), box);
  const size_t first = Renderer().Texts().RasteriseCount();
  // The runs are "Привет, ", the bold "мир", "! " and the italic "Как дела?".
  EXPECT_EQ(first, 4u);  // one texture per run of one face on a line
  Renderer().Draw(engine.GetScene(), box);
  // Colour and fades are tints of the same textures.
  label.SetColor(Color{1.0f, 0.2f, 0.2f, 0.5f});
  label.SetCharacterAlpha(0, 0);
  Renderer().Draw(engine.GetScene(), box);
  EXPECT_EQ(Renderer().Texts().RasteriseCount(), first);

  label.SetText("Привет, <b>мир</b>! <i>Как дела, друг?</i>");
  Renderer().Draw(engine.GetScene(), box);
  EXPECT_EQ(Renderer().Texts().RasteriseCount(), first + 1);  // only the changed run
  label.SetFontSize(44.0f);
  Renderer().Draw(engine.GetScene(), box);
  // The glyphs have another size now, so texts already drawn at 40 cannot serve; the test asks
  // only for more than the five made so far.
  EXPECT_GT(Renderer().Texts().RasteriseCount(), first + 1);
}

TEST_F(TextTest, TextsNoLongerDrawnAreReleased) {
  // Calling Renderer() in the condition is what creates target, and the condition is evaluated
  // before target is read. The cache is local, so it is gone before TearDown destroys the renderer
  // it uses.
  TextCache cache(Renderer().Texts().Fonts().Available() ? target : nullptr, fonts, 2);
  cache.Get("старый", FontStyle::Regular, 20);
  for (int frame = 0; frame < 120; ++frame) {
    cache.Get("новый", FontStyle::Regular, 20);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Size(), 1u);
  cache.Get("новый", FontStyle::Regular, 20);
  // Each text was rendered once: the old one was dropped over the 120 frames, the new one kept.
  EXPECT_EQ(cache.RasteriseCount(), 2u);
}

}  // namespace
}  // namespace engine::sdl
