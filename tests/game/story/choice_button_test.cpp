/*
 * Checks a choice button on its own: which calls a click makes for each kind of choice, how the
 * owner's look is applied and how the button fades in. A test builds a button from the template,
 * loads a choice into it and then clicks it or steps the driver. Clicks arrive by two paths, the
 * published OnChoiceMadeAction and the owner's callback, and both write into one list so that
 * their order can be compared.
 */
#include "game/ui/choice_button.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "story_scene_builder.hpp"

namespace game {
namespace {

// The bus handler is a free function with no object of its own, so this points it at the clicks
// list of the running fixture. It is null between tests.
std::vector<std::string>* gClicks = nullptr;
void RecordChoiceMade(const OnChoiceMadeAction& made) {
  gClicks->push_back("OnChoiceMade(" + std::to_string(static_cast<int>(made.ChoiceType)) + ")");
}

class ChoiceButtonTest : public ::testing::Test {
 protected:
  // gClicks is set before the handler is subscribed, and the destructor goes the other way round,
  // so the handler has a list to write into whenever it can be called.
  ChoiceButtonTest() : driver(0.125), buttonTemplate(testing::BuildChoiceButtonTemplate()) {
    gClicks = &clicks;
    driver.Step();  // fades read the last frame's duration: 0.125 s from here on
    PublisherSubscriber::AddSubscriber<OnChoiceMadeAction>(&RecordChoiceMade, true);
  }
  ~ChoiceButtonTest() override {
    PublisherSubscriber::RemoveSubscriber<OnChoiceMadeAction>(&RecordChoiceMade);
    gClicks = nullptr;
  }

  ChoiceButton& MakeButton(const ChoiceForm& form) {
    engine::Node& node =
        driver.GetScene().Instantiate(*buttonTemplate, &testing::BuildCanvas(driver.GetScene()));
    ChoiceButton& button = *node.GetComponent<ChoiceButton>();
    button.LoadChoice(form, [this] { clicks.push_back("owner"); });
    return button;
  }

  engine::HeadlessDriver driver;
  std::unique_ptr<engine::Node> buttonTemplate;
  std::vector<std::string> clicks;
};

TEST_F(ChoiceButtonTest, ClicksByKind) {
  struct Case {
    ChoiceType type;
    std::vector<std::string> expected;
  };
  // A plain choice is published and then handed to its owner, the three special kinds reach only
  // the owner, and Default ignores the click.
  const std::vector<Case> cases = {
      {ChoiceType::SimpleChoice, {"OnChoiceMade(0)", "owner"}},  // published before the owner runs
      {ChoiceType::TaxiChoice, {"owner"}},
      {ChoiceType::VipChoice, {"owner"}},
      {ChoiceType::BlogChoice, {"owner"}},
      {ChoiceType::Default, {}},
  };
  for (const Case& c : cases) {
    clicks.clear();
    ChoiceButton& button = MakeButton({"Ответ", c.type});
    EXPECT_EQ(button.choiceText->Text(), "Ответ");
    EXPECT_EQ(button.ChoiceType(), c.type);
    button.GetComponent<engine::Button>()->Click();
    EXPECT_EQ(clicks, c.expected) << static_cast<int>(c.type);
  }
}

TEST_F(ChoiceButtonTest, SpecialKindsTakeTheOwnersLookAndAnOpaqueImage) {
  engine::Node& node = driver.GetScene().Instantiate(*buttonTemplate);
  ChoiceButton& button = *node.GetComponent<ChoiceButton>();
  const engine::Color premiumText{1.0f, 0.8f, 0.0f, 1.0f};
  button.SetButtonColor(engine::PictureRef{"Sprites/premium"}, premiumText);
  button.LoadChoice({"VIP", ChoiceType::VipChoice}, [] {});
  EXPECT_EQ(button.choiceBg->Picture(), engine::PictureRef{"Sprites/premium"});
  EXPECT_EQ(button.choiceBg->GetColor(), engine::Color::White());
  EXPECT_EQ(button.choiceText->GetColor(), premiumText);
}

TEST_F(ChoiceButtonTest, FadeEndsAtTheRememberedColoursAndCallsBackOneFrameLater) {
  ChoiceButton& button = MakeButton({"Ответ", ChoiceType::SimpleChoice});
  // Remembers the colours and leaves the button transparent. The image goes to clear white, not to
  // a clear kButtonColor, so its fade blends the colour as well as the alpha.
  button.SaveColor();
  EXPECT_EQ(button.choiceBg->GetColor(), engine::Color::White().WithAlpha(0.0f));
  EXPECT_EQ(button.choiceText->GetColor(), testing::kButtonTextColor.WithAlpha(0.0f));
  int calls = 0;
  button.ShowChoice(0.5f, [&] { ++calls; });  // frames of 0.125 s: four fade passes
  const engine::Color start = engine::Color::White().WithAlpha(0.0f);
  // The first pass runs inside ShowChoice() and covers 0.125 / 0.5 = 0.25 of the way. These
  // numbers are exact in binary, so the colour can be compared without a tolerance.
  EXPECT_EQ(button.choiceBg->GetColor(), engine::Lerp(start, testing::kButtonColor, 0.25f));
  driver.Step(3);
  EXPECT_EQ(button.choiceBg->GetColor(), testing::kButtonColor);
  EXPECT_EQ(button.choiceText->GetColor(), testing::kButtonTextColor);
  EXPECT_EQ(calls, 0);
  driver.Step();  // the frame the fade's last wait ends
  EXPECT_EQ(calls, 0);
  driver.Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(ChoiceButtonTest, AFrameLongerThanTheFadeSetsTheColoursAtOnce) {
  ChoiceButton& button = MakeButton({"Ответ", ChoiceType::SimpleChoice});
  button.SaveColor();
  int calls = 0;
  // One frame would cover 0.125 / 0.1 = 1.25 of the fade, so the first pass must stop at the end
  // colours. The callback still comes only after the frames that follow.
  button.ShowChoice(0.1f, [&] { ++calls; });
  EXPECT_EQ(button.choiceBg->GetColor(), testing::kButtonColor);
  EXPECT_EQ(button.choiceText->GetColor(), testing::kButtonTextColor);
  driver.Step(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
