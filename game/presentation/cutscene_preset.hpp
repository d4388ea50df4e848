#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

// An authored cutscene (component of each cutscene template): its tag and its frames, which
// play in order, each held `frameSeconds` of game time and, with the "fade" animation, fading
// into the next. The last frame stays.
class CutscenePreset : public engine::ComponentOf<CutscenePreset> {
 public:
  std::string cutsceneTag;
  std::vector<engine::Image*> frames;
  float frameSeconds = 1.5f;
  std::string animation = "fade";
  std::string captionKey;  // the interface text shown over it, if any

  const std::string& CutsceneTag() const { return cutsceneTag; }
  // The frame that is fully shown (the newest one fading in counts once it is opaque).
  int CurrentFrame() const { return currentFrame; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;

 private:
  static engine::Routine Play(CutscenePreset* self);
  void ShowOnly(size_t index);

  int currentFrame = 0;
};

// The cutscene templates, in lookup order.
class CutscenesContainer {
 public:
  CutscenesContainer() = default;
  CutscenesContainer(const CutscenesContainer&) = delete;
  CutscenesContainer& operator=(const CutscenesContainer&) = delete;
  ~CutscenesContainer();

  std::vector<const CutscenePreset*> cutscenesList() const;
  // The first template whose tag equals `tag`, or null.
  const CutscenePreset* Find(std::string_view tag) const;
  void Add(std::unique_ptr<engine::Node> cutsceneTemplate);

  // "Cutscenes/Cutscenes Container": cutscenesList of {cutsceneTag, pictures, frameSeconds,
  // animation, caption (an interface text key, optional)}; null, with one error line, when it is
  // missing.
  static std::shared_ptr<const CutscenesContainer> Load(std::string_view resourcePath);

 private:
  std::vector<std::unique_ptr<engine::Node>> templates;
};

// A full-screen cutscene template with one picture per frame.
std::unique_ptr<engine::Node> BuildCutsceneTemplate(const std::string& tag,
                                                    const std::vector<std::string>& pictures,
                                                    float frameSeconds,
                                                    const std::string& animation,
                                                    const std::string& captionKey = "");

}  // namespace game
