/*
 * Dresses one character by driving its body renderer and two face renderers. InitializeCharacter
 * makes sure there is at least one outfit, SetBodyByTag copies the outfit matched by name into
 * currentOutlook, and SetEmotionTag then picks faces from that copy, so a face change does nothing
 * until an outfit is worn. The chosen face is kept in currentEmotion, which FaceCrossFade reads
 * when it starts. The shade set by SetListening is shared with the fade, so a new face appears in
 * the right tint.
 */
#include "game/presentation/character_settings.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sprites/sprite_renderer.hpp"
#include "engine/time/time.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/content_place.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/presentation/character_manager_behaviour.hpp"

namespace game {
namespace {

// The tag and the two outfit names are compared with ==, so authored data must match them exactly,
// case included.
constexpr const char* kProtagonistTag = "mirela";
constexpr const char* kVipOutfit = "vipoutfit";
constexpr const char* kNotVipOutfit = "notvipoutfit";
constexpr const char* kVipVariable = "b_vip";
// Listeners step back a little, so the speaker is told apart at a glance.
constexpr engine::Color ListenerShade{0.74f, 0.74f, 0.78f, 1.0f};

using text::Contains;

// The story variable's text as a boolean ("True"/"False" in any case, blanks around allowed).
std::optional<bool> ParseBool(std::string_view value) {
  std::string lowered = text::Trim(value);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (lowered == "true") return true;
  if (lowered == "false") return false;
  // Text such as "1" or "yes" ends here, which lets the caller tell an unreadable value from a
  // real false.
  return std::nullopt;
}

// The outfit the protagonist's "vipoutfit" stands for in this chapter.
std::string VipOutfitByStoryVariable() {
  const std::optional<StoryVariable> variable = ChapterSystem::GetChapterVariableData(kVipVariable);
  // Both failures, a missing variable and an unreadable one, log an error and keep "vipoutfit";
  // only a readable false selects the other outfit.
  if (!variable) {
    engine::Log::Error("CHARACTER: Missing b_vip Variable in this chapter: " +
                       std::to_string(ChapterSystem::CurrentChapterIndex()));
    return kVipOutfit;
  }
  const std::optional<bool> value = ParseBool(variable->VariableValue());
  if (!value) {
    engine::Log::Error("CHARACTER: the b_vip variable holds \"" + variable->VariableValue() +
                       "\", which is not a boolean; \"vipoutfit\" is kept");
    return kVipOutfit;
  }
  return *value ? kVipOutfit : kNotVipOutfit;
}

}  // namespace

std::string CharacterSettings::CurrentEmotion() const {
  return currentEmotion ? currentEmotion->characterEmotionName : std::string();
}

std::string CharacterSettings::CurrentOutfit() const {
  return currentOutlook ? currentOutlook->characterBodyName : std::string();
}

void CharacterSettings::InitializeCharacter(CharacterManagerBehaviour& manager) {
  characterManagerBehaviour = &manager;
  // Authored outfits are left alone. Otherwise the default outfit takes the picture the body
  // renderer already shows, so dressing in it changes nothing visible. This only fills the list:
  // nothing counts as worn until SetBodyByTag runs.
  if (!characterOutlooks.empty()) return;
  CharacterBody body;
  body.AddDefault(bodySpriteRenderer ? bodySpriteRenderer->Picture() : engine::PictureRef{});
  characterOutlooks.push_back(std::move(body));
}

void CharacterSettings::SetBodyByTag(const std::string& bodyTag,
                                     const std::string& emotionTagOnCharacterLoad) {
  // Has to be computed before currentOutlook is overwritten below. On the first dressing nothing
  // is worn, so this is false and the missing currentEmotion is what triggers the choice of a
  // face.
  const bool outfitChanges = currentOutlook && currentOutlook->characterBodyName != bodyTag;
  std::string lookedUp = bodyTag;
  // Only the protagonist's request is translated: with b_vip at " False " the lookup becomes
  // "notvipoutfit", while another character asking for "vipoutfit" gets an outfit of that very
  // name.
  if (characterTag == kProtagonistTag && bodyTag == kVipOutfit)
    lookedUp = VipOutfitByStoryVariable();

  // Points into characterOutlooks, which this method does not modify, so the pointer stays valid
  // to the end.
  const CharacterBody* shown = nullptr;
  const auto found =
      std::find_if(characterOutlooks.begin(), characterOutlooks.end(),
                   [&](const CharacterBody& body) { return body.characterBodyName == lookedUp; });
  if (found != characterOutlooks.end()) {
    currentOutlook = *found;
    shown = &*found;
  } else {
    engine::Log::Error("There is no Body Type with given Tag : " + lookedUp +
                       ContentPlace::Suffix());
    if (characterOutlooks.empty()) return;
    shown = &characterOutlooks.front();
  }

  // This moves the character's own node, the one PlaceCharacter sets to the anchor's origin.
  // Placing therefore has to come before dressing, or the outfit's offset would be reset to (0,
  // 0).
  GetNode().SetLocalPosition({shown->bodyPosition.x, shown->bodyPosition.y});
  if (bodySpriteRenderer) bodySpriteRenderer->SetPicture(shown->characterBodySprite);

  // Asking again for the outfit already worn keeps the current face. Otherwise the first face in
  // authored order whose name contains the wanted text is taken, with "neutral" standing in for an
  // empty request.
  if (outfitChanges || !currentEmotion) {
    const std::string wanted =
        emotionTagOnCharacterLoad.empty() ? "neutral" : emotionTagOnCharacterLoad;
    auto face = std::find_if(
        shown->characterEmotions.begin(), shown->characterEmotions.end(),
        [&](const CharacterEmotion& e) { return Contains(e.characterEmotionName, wanted); });
    // A misspelt face shows the outfit's first face, as a later change of face does, rather than
    // a character without one.
    if (face == shown->characterEmotions.end() && !shown->characterEmotions.empty()) {
      engine::Log::Error("There is no Emotion Type with given Tag : " + wanted +
                         ContentPlace::Suffix());
      face = shown->characterEmotions.begin();
    }
    // After the fallback above, this is false only for an outfit without faces. The face picture
    // is then cleared and currentEmotion emptied, so the next dressing chooses a face again.
    const bool found = face != shown->characterEmotions.end();
    if (faceEmotionSpriteRenderer)
      faceEmotionSpriteRenderer->SetPicture(found ? face->characterEmotionSprite
                                                  : engine::PictureRef{});
    // Remembered, so that the stage saved next brings this face back on resume.
    currentEmotion = found ? std::optional<CharacterEmotion>(*face) : std::nullopt;
  }

  const engine::Vec2 facePosition{shown->characterEmotionPosition.x,
                                  shown->characterEmotionPosition.y};
  const engine::Vec2 faceScale{shown->characterEmotionScale[0], shown->characterEmotionScale[1]};
  // Both face renderers get the same place and scale, so that the incoming face lies exactly over
  // the outgoing one during a cross-fade.
  for (engine::SpriteRenderer* face : {faceEmotionSpriteRenderer, faceEmotionSwapSpriteRenderer}) {
    if (!face) continue;
    face->GetNode().SetLocalPosition(facePosition);
    face->GetNode().SetLocalScale(faceScale);
  }
  if (faceEmotionSwapSpriteRenderer) faceEmotionSwapSpriteRenderer->SetEnabled(false);
}

void CharacterSettings::SetEmotionTag(const std::string& emotionTag) {
  if (!faceEmotionSpriteRenderer || !faceEmotionSpriteRenderer->Enabled()) return;
  if (!currentOutlook || currentOutlook->characterEmotions.empty()) return;
  const std::vector<CharacterEmotion>& emotions = currentOutlook->characterEmotions;
  auto found = std::find_if(emotions.begin(), emotions.end(), [&](const CharacterEmotion& e) {
    return Contains(e.characterEmotionName, emotionTag);
  });
  if (found == emotions.end()) {
    engine::Log::Error("There is no Emotion Type with given Tag : " + emotionTag +
                       ContentPlace::Suffix());
    found = emotions.begin();
  }
  // Set before the fade starts, because FaceCrossFade takes the new picture from currentEmotion
  // and not from a parameter.
  currentEmotion = *found;
  if (faceEmotionSwapSpriteRenderer) StartRoutine(FaceCrossFade(this));
}

// Without a manager the time is zero, so the fade loop is never entered: the face changes at once
// and nothing is divided by zero.
float CharacterSettings::SwapTime() const {
  return characterManagerBehaviour ? characterManagerBehaviour->EmotionSwapTime() : 0.0f;
}

engine::Routine CharacterSettings::FaceCrossFade(CharacterSettings* self) {
  engine::SpriteRenderer* swap = self->faceEmotionSwapSpriteRenderer;
  // Made transparent before it is enabled, so the new face starts invisible over the old one,
  // which stays drawn beneath it throughout.
  swap->SetColor(self->shade.WithAlpha(0.0f));
  swap->SetEnabled(true);
  swap->SetPicture(self->currentEmotion ? self->currentEmotion->characterEmotionSprite
                                        : engine::PictureRef{});
  const float swapTime = self->SwapTime();
  float elapsed = 0.0f;
  while (elapsed < swapTime) {
    elapsed += self->GetScene()->GetTime().DeltaTime();
    // With a swap time of 0.25 and frames of 0.1 seconds, alpha goes 0.4, 0.8, then 1.2 capped to
    // 1, and the loop ends on the next check.
    swap->SetAlpha(std::min(1.0f, elapsed / swapTime));
    co_await engine::WaitFrame{};
  }
  swap->SetColor(self->shade);
  // The main face takes over the new picture before the swap renderer is hidden, which leaves the
  // swap renderer free for the next fade.
  if (self->faceEmotionSpriteRenderer) self->faceEmotionSpriteRenderer->SetPicture(swap->Picture());
  swap->SetEnabled(false);
}

void CharacterSettings::SetListening(bool listening) {
  shade = listening ? ListenerShade : engine::Color::White();
  // Each renderer keeps its own alpha, so a swap face caught at 0.4 in mid-fade changes tint
  // without jumping to opaque.
  for (engine::SpriteRenderer* renderer :
       {bodySpriteRenderer, faceEmotionSpriteRenderer, faceEmotionSwapSpriteRenderer})
    if (renderer) renderer->SetColor(shade.WithAlpha(renderer->GetColor().a));
}

void CharacterSettings::SetToLayer(const std::string& layerId) {
  for (engine::SpriteRenderer* renderer :
       {bodySpriteRenderer, faceEmotionSpriteRenderer, faceEmotionSwapSpriteRenderer})
    if (renderer) renderer->SetSortingLayer(layerId);
}

void CharacterSettings::RemapReferences(const engine::CloneMap& map) {
  // A copied character starts with pointers to its template's renderers; they are exchanged for
  // the copy's own, or dressing the copy would alter the template. The manager pointer is not
  // remapped, since InitializeCharacter sets it.
  bodySpriteRenderer = map.Remap(bodySpriteRenderer);
  faceEmotionSpriteRenderer = map.Remap(faceEmotionSpriteRenderer);
  faceEmotionSwapSpriteRenderer = map.Remap(faceEmotionSwapSpriteRenderer);
}

}  // namespace game
