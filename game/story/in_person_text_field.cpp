#include "game/story/in_person_text_field.hpp"

#include <algorithm>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_group.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/string_utilities.hpp"

namespace game {
namespace {

constexpr engine::Color kTransparentWhite = engine::Color::White().WithAlpha(0.0f);

void SetColor(engine::Graphic* graphic, const engine::Color& color) {
  if (graphic) graphic->SetColor(color);
}

}  // namespace

void InPersonTextField::SetDataToTextContainer(const StoryLine& data) {
  StopRoutine(typeOut);
  typeOut = {};
  typing.Stop();
  engine::RebuildLayoutImmediate(GetNode());
  const bool speaks = !data.MemberName.empty();
  if (speaks) {
    if (vlg) {
      vlg->childAlignment = text::Contains(data.MemberName, "mirela")
                                ? engine::ChildAlignment::UpperLeft
                                : engine::ChildAlignment::UpperRight;
    }
    if (characterNameText)
      characterNameText->SetText(LocalizationManager::GetTextByCode(data.MemberName));
  }
  if (characterNameHolder) characterNameHolder->SetActive(speaks);

  std::string content = data.MessageText;
  if (!content.empty() && content.front() == ' ') content.erase(0, 1);
  if (contentText) {
    contentText->SetText(std::move(content));
    if (textInitColor == engine::Color::Clear()) textInitColor = contentText->GetColor();
  }
  if (speaks) {
    SetColor(characterNameText, textInitColor.WithAlpha(0.0f));
    SetColor(nameBg, kTransparentWhite);
    SetColor(nameBubbleArrow, kTransparentWhite);
  }
  SetColor(contentText, textInitColor.WithAlpha(0.0f));
  SetColor(contentBg, kTransparentWhite);
}

void InPersonTextField::ShowInSelectedLanguage(const StoryLine& data) {
  StopRoutine(typeOut);
  typeOut = {};
  typing.Stop();
  if (characterNameText && !data.MemberName.empty())
    characterNameText->SetText(LocalizationManager::GetTextByCode(data.MemberName));
  std::string content = data.MessageText;
  if (!content.empty() && content.front() == ' ') content.erase(0, 1);
  if (contentText) contentText->SetText(std::move(content));
}

void InPersonTextField::ShowContent(float showTime, std::function<void()> callback,
                                    float charactersPerSecond) {
  StopRoutine(fade);
  fade = {};
  StopRoutine(typeOut);
  typeOut = {};
  showAnimationCallback = callback ? std::move(callback) : [] {};
  if (!IsShowing()) return;
  if (contentText) typing.Start(*contentText, charactersPerSecond);
  if (typing.IsTyping()) typeOut = StartRoutine(TypeOut(this));
  fade = StartRoutine(FadeIn(this, showTime));
}

bool InPersonTextField::IsTyping() const { return IsShowing() && typing.IsTyping(); }

void InPersonTextField::ShowWholeLine() { typing.Finish(); }

bool InPersonTextField::IsShowing() const { return GetNode().ActiveInHierarchy(); }

bool InPersonTextField::NameShown() const {
  return characterNameHolder && characterNameHolder->ActiveSelf();
}

void InPersonTextField::ApplyFade(float fraction) {
  const engine::Color start = engine::Color::Clear();
  // The last pass lands exactly on the final colours.
  auto blend = [&](const engine::Color& to) {
    return fraction >= 1.0f ? to : engine::Lerp(start, to, fraction);
  };
  if (NameShown()) {
    SetColor(nameBg, blend(engine::Color::White()));
    SetColor(nameBubbleArrow, blend(engine::Color::White()));
    SetColor(characterNameText, blend(textInitColor));
  }
  SetColor(contentBg, blend(engine::Color::White()));
  SetColor(contentText, blend(textInitColor));
  // The colour change showed every character again.
  typing.Apply();
}

engine::Routine InPersonTextField::FadeIn(InPersonTextField* self, float showTime) {
  float elapsed = 0.0f;
  while (true) {
    if (elapsed >= showTime) {
      // Copied: the callback may start another fade that replaces the stored one.
      std::function<void()> callback = self->showAnimationCallback;
      callback();
      co_return;
    }
    elapsed += self->GetNode().GetScene()->GetTime().DeltaTime();
    self->ApplyFade(std::clamp(elapsed / showTime, 0.0f, 1.0f));
    co_await engine::WaitFrame{};
  }
}

engine::Routine InPersonTextField::TypeOut(InPersonTextField* self) {
  while (self->typing.IsTyping()) {
    co_await engine::WaitFrame{};
    self->typing.Advance(self->GetNode().GetScene()->GetTime().DeltaTime());
  }
}

void InPersonTextField::RemapReferences(const engine::CloneMap& map) {
  characterNameText = map.Remap(characterNameText);
  characterNameHolder = map.Remap(characterNameHolder);
  contentText = map.Remap(contentText);
  vlg = map.Remap(vlg);
  nameBubbleArrow = map.Remap(nameBubbleArrow);
  nameBg = map.Remap(nameBg);
  contentBg = map.Remap(contentBg);
}

}  // namespace game
