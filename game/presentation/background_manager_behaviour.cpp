/*
 * Keeps at most one background copy in the scene and reports its tag to ChapterSystem. A
 * SetBackgroundAction destroys the old copy, has the characters removed over the bus, then
 * instantiates a template from the container. The save events write the tag of the copy on screen,
 * and some game state changes take the copy down.
 */
#include "game/presentation/background_manager_behaviour.hpp"

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_state_system.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/presentation/background_settings.hpp"

namespace game {

void BackgroundManagerBehaviour::Awake() {
  Subscribe();
  if (!settings.backgroundRoot) {
    settings.backgroundRoot = &GetNode().CreateChild("Background Root");
    settings.backgroundRoot->SetWorldPosition({0.0f, 0.0f});
  }
}

void BackgroundManagerBehaviour::OnDestroy() { Unsubscribe(); }

void BackgroundManagerBehaviour::Subscribe() {
  // Keeps a repeated call from adding the same handlers twice.
  if (!subscriptions.Empty()) return;
  subscriptions.Add<SetBackgroundAction>({this, &BackgroundManagerBehaviour::OnSetBackground},
                                         true);
  subscriptions.Add<SaveGameDataAction>({this, &BackgroundManagerBehaviour::OnSave}, true);
  subscriptions.Add<BecomeOfflineAction>({this, &BackgroundManagerBehaviour::OnSave}, true);
  subscriptions.Add<HandOverStateAction>({this, &BackgroundManagerBehaviour::OnSave}, true);
  subscriptions.Add<GameStateChangeAction>({this, &BackgroundManagerBehaviour::OnGameStateChange},
                                           true);
}

void BackgroundManagerBehaviour::Unsubscribe() { subscriptions.Clear(); }

// Both handles are reset here, so LoadedBackground() is null at once, whatever the node's own
// destruction still has to do.
void BackgroundManagerBehaviour::DestroyLoaded() {
  if (engine::Node* shown = loadedBackground.Get()) shown->Destroy();
  loadedBackground = nullptr;
  loadedBackgroundSettings = nullptr;
}

void BackgroundManagerBehaviour::OnSetBackground(const SetBackgroundAction& request) {
  DestroyLoaded();
  // An empty tag means "no background": the old one is gone by now, and the characters stay.
  if (request.BackgroundTag.empty()) return;
  PublisherSubscriber::Publish<RemoveAllCharactersAction>();

  // A missing container counts as an empty list, so it ends in the error below, not in a null
  // access.
  const std::vector<const BackgroundSettings*> list =
      settings.backgroundsContainer ? settings.backgroundsContainer->backgroundList()
                                    : std::vector<const BackgroundSettings*>{};
  const BackgroundSettings* chosen = nullptr;
  for (const BackgroundSettings* candidate : list) {
    // The first template that matches wins, so the container's order decides between several
    // matches.
    if (text::Contains(candidate->BackgroundTag(), request.BackgroundTag)) {
      chosen = candidate;
      break;
    }
  }
  if (!chosen) {
    engine::Log::Error("There is NO Background with Given TAG : " + request.BackgroundTag);
    if (list.empty()) return;
    chosen = list.front();
  }
  engine::Scene* scene = GetNode().GetScene();
  if (!scene) return;
  // A root of the scene at the template's own position, not under settings.backgroundRoot.
  BackgroundSettings& copy = scene->Instantiate(*chosen);
  loadedBackground = &copy.GetNode();
  loadedBackgroundSettings = &copy;
  // The copy's own tag, which differs from the requested one when the fallback was taken.
  ChapterSystem::SetCurrentBackgroundTag(copy.BackgroundTag());
}

void BackgroundManagerBehaviour::OnSave() {
  // Outside Game the picture may already be destroyed, and saving then would record an empty tag.
  if (GameStateSystem::CurrentState() != GameState::Game) return;
  const BackgroundSettings* shown = loadedBackgroundSettings.Get();
  ChapterSystem::SaveBackgroundState(shown ? shown->BackgroundTag() : std::string());
}

void BackgroundManagerBehaviour::OnGameStateChange(const GameStateChangeAction& change) {
  if (change.GameState == GameState::None || change.GameState == GameState::Menu ||
      change.GameState == GameState::PreGame)
    DestroyLoaded();
}

}  // namespace game
