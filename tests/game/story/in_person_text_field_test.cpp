/*
 * Checks the text box of the in-person scenes: what it shows for a speaker or for narration, and
 * how it fades in. SetDataToTextContainer() fills the box and makes it transparent, then
 * ShowContent() starts the fade and calls back at its end, so the tests call them in that order.
 * Time moves only when the driver is stepped, by 0.05 s a frame.
 */
#include "game/story/in_person_text_field.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "story_scene_builder.hpp"
#include "story_test_sheets.hpp"

namespace game {
namespace {

class InPersonTextFieldTest : public ::testing::Test {
 protected:
  InPersonTextFieldTest() : driver(0.05) {
    testing::LoadParserSheets();
    field = &testing::BuildTextBox(testing::BuildCanvas(driver.GetScene()));
    driver.Step();  // fades read the last frame's duration: 0.05 s from here on
  }

  void ExpectContentAlpha(float alpha) {
    EXPECT_FLOAT_EQ(field->contentText->GetColor().a, alpha);
    EXPECT_FLOAT_EQ(field->contentBg->GetColor().a, alpha);
  }

  engine::HeadlessDriver driver;
  InPersonTextField* field = nullptr;
};

TEST_F(InPersonTextFieldTest, SpeakerSideNameAndInvisibleStart) {
  struct Case {
    StoryLine line;
    bool nameShown;
    std::string name;
    engine::ChildAlignment alignment;
    std::string content;
  };
  // The cases share one box and depend on their order: the narration case expects the name and
  // side left by the case before it. Just one leading blank is removed from a text, so two blanks
  // become one.
  const std::vector<Case> cases = {
      {{"mirela", " Ну: да"}, true, "Мирела", engine::ChildAlignment::UpperLeft, "Ну: да"},
      {{"anna", " Привет"}, true, "Анна", engine::ChildAlignment::UpperRight, "Привет"},
      // Narration hides the name and keeps the previous side.
      {{"", "  Тишина"}, false, "Анна", engine::ChildAlignment::UpperRight, " Тишина"},
      {{"mirela", "без пробела"}, true, "Мирела", engine::ChildAlignment::UpperLeft, "без пробела"},
  };
  for (const Case& c : cases) {
    field->SetDataToTextContainer(c.line);
    EXPECT_EQ(field->characterNameHolder->ActiveSelf(), c.nameShown) << c.line.MessageText;
    EXPECT_EQ(field->characterNameText->Text(), c.name) << c.line.MessageText;
    EXPECT_EQ(field->vlg->childAlignment, c.alignment) << c.line.MessageText;
    EXPECT_EQ(field->contentText->Text(), c.content) << c.line.MessageText;
    EXPECT_EQ(field->contentText->GetColor(), testing::kTextColor.WithAlpha(0.0f));
    EXPECT_EQ(field->contentBg->GetColor(), engine::Color::White().WithAlpha(0.0f));
    if (c.nameShown) {
      EXPECT_FLOAT_EQ(field->nameBg->GetColor().a, 0.0f);
    }
  }
  // The text's alpha has been set to zero in each case, yet the colour to fade towards is still
  // the builder's. Taking it from the label again on a later call would lose it.
  EXPECT_EQ(field->TextInitColor(), testing::kTextColor);
}

TEST_F(InPersonTextFieldTest, FadesInOverShowTimeThenCallsBack) {
  field->SetDataToTextContainer({"anna", " Привет"});
  int calls = 0;
  field->ShowContent(0.2f, [&] { ++calls; });  // the first pass runs at once
  // The first pass gives 0.05 / 0.2 = 0.25 and three more frames reach 1. The tolerance allows for
  // float rounding.
  EXPECT_NEAR(field->contentText->GetColor().a, 0.25f, 1e-5);
  EXPECT_NEAR(field->nameBg->GetColor().a, 0.25f, 1e-5);
  driver.Step(3);
  EXPECT_EQ(field->contentText->GetColor(), testing::kTextColor);
  EXPECT_EQ(field->contentBg->GetColor(), engine::Color::White());
  EXPECT_EQ(field->nameBubbleArrow->GetColor(), engine::Color::White());
  EXPECT_EQ(calls, 0);
  driver.Step();
  EXPECT_EQ(calls, 1);
  // Five further frames show that the callback is not repeated.
  driver.Step(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(InPersonTextFieldTest, ZeroShowTimeCallsBackAtOnceAndStaysTransparent) {
  field->SetDataToTextContainer({"anna", " Привет"});
  int calls = 0;
  // With no time to spread the fade over, the callback runs inside the call and no pass raises the
  // alpha.
  field->ShowContent(0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  driver.Step(3);
  ExpectContentAlpha(0.0f);
}

TEST_F(InPersonTextFieldTest, ANewFadeRestartsFromTransparentAndDropsTheOldCallback) {
  field->SetDataToTextContainer({"anna", " Привет"});
  int first = 0;
  int second = 0;
  field->ShowContent(0.2f, [&] { ++first; });
  driver.Step(2);
  // Three passes have brought the alpha to about 0.75 by now. Filling the box sets it back to
  // zero, and the new fade must begin at 0.25 with the old one no longer running beside it.
  field->SetDataToTextContainer({"mirela", " Снова"});
  ExpectContentAlpha(0.0f);
  field->ShowContent(0.2f, [&] { ++second; });
  EXPECT_NEAR(field->contentText->GetColor().a, 0.25f, 1e-5);
  driver.Step(10);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(InPersonTextFieldTest, HiddenBoxDoesNotFade) {
  field->SetDataToTextContainer({"anna", " Привет"});
  field->GetNode().SetActive(false);
  int calls = 0;
  field->ShowContent(0.1f, [&] { ++calls; });
  // Ten frames are 0.5 s, five times the show time: a box that is off holds back the callback as
  // well as the fade.
  driver.Step(10);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace game
