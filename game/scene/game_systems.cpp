#include "game/scene/game_systems.hpp"

#include "game/analytics/analytics_system.hpp"
#include "game/blog/blog_system.hpp"
#include "game/blog/build_blog_panels.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/messenger/build_messenger_panels.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/notifications/notification_scene_slots.hpp"
#include "game/presentation/cutscene_panel_state.hpp"
#include "game/presentation/stage_scene_slots.hpp"
#include "game/storylog/story_log_system.hpp"
#include "game/timers/build_timer_panels.hpp"
#include "game/timers/generic_timer_system.hpp"
#include "game/timers/gps_system.hpp"
#include "game/ui/scene_slots.hpp"

namespace game {

void InstallGameSystems() {
  AnalyticsSystem::InstallHooks();
  ChapterSystem::RegisterSaveParticipant();
  BlogSystem::InstallHooks();
  GpsSystem::InstallHooks();
  GenericTimerSystem::InstallHooks();
  // The story's links to the subsystems its lines steer.
  MessengerSystem::InstallStoryLink();
  BlogSystem::InstallStoryLink();
  GpsSystem::InstallStoryLink();
  GenericTimerSystem::InstallStoryLink();
  StoryLogSystem::InstallStoryLink();
  CutscenePanelState::InstallStoryLink();
}

void RegisterSceneSlots() {
  if (!SceneSlots::ClaimRegistration()) return;
  RegisterBlogSceneSlots();       // blog, post writer and preview, publication choices
  RegisterMessengerSceneSlots();  // open chat, chat list, chat preview; the messenger's save keys
  RegisterNotificationSceneSlots();  // banners and marker paths; the banners' save key
  RegisterTimerSceneSlots();         // travel map, generic timer, device notifications, adverts
  RegisterStageSceneSlots();         // stage, cutscenes and endings, story log, sound
}

}  // namespace game
