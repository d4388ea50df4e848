/*
 * Plays a cutscene as a set of full-screen images and loads the templates it comes from. Load
 * reads the JSON record and has BuildCutsceneTemplate turn its entries into nodes, with a
 * CutscenePreset on the root and one child image per picture; Find looks a template up by tag.
 * When a preset is enabled it shows its first frame, and the Play routine then brings in the
 * others by changing only their alpha.
 */
#include "game/presentation/cutscene_preset.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/presentation/character_records.hpp"

namespace game {

void CutscenePreset::OnEnable() {
  // Enabling starts again from the first frame; a single frame needs no routine, as it simply
  // stays.
  currentFrame = 0;
  ShowOnly(0);
  if (frames.size() > 1) StartRoutine(Play(this));
}

void CutscenePreset::ShowOnly(size_t index) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i]) frames[i]->SetAlpha(i == index ? 1.0f : 0.0f);
}

engine::Routine CutscenePreset::Play(CutscenePreset* self) {
  const bool fades = self->animation == "fade";
  // A fade lasts at most half the hold time: 1.5 s per frame gives min(0.6, 0.75) = 0.6 s, while
  // 0.8 s gives 0.4 s. An animation other than "fade" gives 0, which skips the fade loop and cuts
  // straight to the frame.
  const float fadeSeconds = fades ? std::min(0.6f, self->frameSeconds / 2.0f) : 0.0f;
  for (size_t next = 1; next < self->frames.size(); ++next) {
    // The hold comes before the fade, so with 1.5 s and a 0.6 s fade the second frame is opaque
    // about 2.1 s after the start.
    co_await engine::WaitSeconds{self->frameSeconds};
    engine::Image* incoming = self->frames[next];
    float elapsed = 0.0f;
    // The outgoing frame keeps its alpha while the incoming one rises; ShowOnly clears it
    // afterwards. A null frame has nothing to fade but still takes its turn.
    while (incoming && elapsed < fadeSeconds) {
      elapsed += self->GetScene()->GetTime().DeltaTime();
      incoming->SetAlpha(std::min(1.0f, elapsed / fadeSeconds));
      co_await engine::WaitFrame{};
    }
    self->ShowOnly(next);
    self->currentFrame = static_cast<int>(next);
  }
}

void CutscenePreset::RemapReferences(const engine::CloneMap& map) {
  // The frames are plain pointers to images on child nodes, so a copied preset must be pointed at
  // its own copies of them.
  for (engine::Image*& frame : frames) frame = map.Remap(frame);
}

CutscenesContainer::~CutscenesContainer() = default;

std::vector<const CutscenePreset*> CutscenesContainer::cutscenesList() const {
  std::vector<const CutscenePreset*> list;
  // A template without a CutscenePreset is left out, so the list can be shorter than the
  // templates.
  for (const auto& node : templates)
    if (const auto* preset = node->GetComponent<CutscenePreset>()) list.push_back(preset);
  return list;
}

const CutscenePreset* CutscenesContainer::Find(std::string_view tag) const {
  for (const CutscenePreset* preset : cutscenesList())
    if (preset->CutsceneTag() == tag) return preset;
  return nullptr;
}

void CutscenesContainer::Add(std::unique_ptr<engine::Node> cutsceneTemplate) {
  if (cutsceneTemplate) templates.push_back(std::move(cutsceneTemplate));
}

std::unique_ptr<engine::Node> BuildCutsceneTemplate(const std::string& tag,
                                                    const std::vector<std::string>& pictures,
                                                    float frameSeconds,
                                                    const std::string& animation,
                                                    const std::string& captionKey) {
  std::unique_ptr<engine::Node> root = engine::Node::CreateTemplate(tag);
  engine::EnsureRectTransform(*root).Stretch();
  auto& preset = root->AddComponent<CutscenePreset>();
  preset.cutsceneTag = tag;
  preset.frameSeconds = frameSeconds;
  preset.animation = animation;
  preset.captionKey = captionKey;
  for (size_t i = 0; i < pictures.size(); ++i) {
    engine::Node& frame = root->CreateChild("Frame " + std::to_string(i + 1));
    engine::EnsureRectTransform(frame).Stretch();
    auto& image = frame.AddComponent<engine::Image>();
    image.SetPicture(ResolvePicture(pictures[i]));
    image.SetRaycastEnabled(false);
    preset.frames.push_back(&image);
  }
  return root;
}

std::shared_ptr<const CutscenesContainer> CutscenesContainer::Load(std::string_view resourcePath) {
  const auto json = engine::Resources::Load<nlohmann::json>(resourcePath);
  if (!json) return nullptr;
  auto container = std::make_shared<CutscenesContainer>();
  try {
    if (const auto list = json->find("cutscenesList"); list != json->end() && list->is_array()) {
      // An entry that is not an object, or that holds a value of the wrong type, throws; the
      // entries added before it stay in the container and those after it are not read.
      for (const nlohmann::json& entry : *list) {
        container->Add(BuildCutsceneTemplate(
            entry.value("cutsceneTag", ""), entry.value("pictures", std::vector<std::string>{}),
            entry.value("frameSeconds", 1.5f), entry.value("animation", "fade"),
            entry.value("caption", "")));
      }
    }
  } catch (const nlohmann::json::exception& error) {
    engine::Log::Error(engine::LogCategory::Content, "Cutscenes Container: Resources/" +
                                                         std::string(resourcePath) +
                                                         " is damaged: " + error.what());
  }
  return container;
}

}  // namespace game
