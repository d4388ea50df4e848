#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/types/story_mode.hpp"
#include "game/core/types/story_variable.hpp"

namespace game {

// Reports the player's significant steps to the analytics event service, each also written to
// the engine log as one information line, and keeps the session bookkeeping: the player id, how
// many times the game was launched, how many foreground sessions there were and how long they
// lasted. Process-wide; main thread only. Sending never fails towards the caller.
//
// Events go to the platform's analytics service and the player id is the platform's device
// identifier (engine::Platform); counters are kept in the game's save store.
class AnalyticsSystem {
 public:
  // Once per launch: counts the launch, reports the previous launch's foreground time.
  static void Initialize();
  static bool IsInitialized();
  // Gives core the start-up step and the session bookkeeping, and the chapter system the report
  // of a newly opened chapter (before MainManager::Initialize).
  static void InstallHooks();
  // The game came to the foreground / went to the background.
  static void OnBecomeOnline();
  static void OnBecomeOffline();

  static const std::string& Pid();
  static int LaunchSessionIndex();
  static int SessionIndex();
  // The length of the session measured when the game last went to the background (0 until then).
  static int SessionTimeInSeconds();
  // Foreground seconds accumulated in this launch.
  static double SessionTotalTime();
  // Device-clock seconds at which the current session started.
  static double SessionStartTime();

  static void SendMainMenuEntryEvent();
  static void SendChaptersButtonPressEvent();
  // `sourceClick`: "main_menu" or "chapters_select_panel".
  static void SendContinueButtonPressEvent(const std::string& sourceClick);
  // `callSource`: "Gameplay" or "MainMenu".
  static void SendOptionsButtonPressEvent(const std::string& callSource);
  static void SendOptionsPanelClosedEvent(bool soundState, bool notificationsState);
  static void SendDisclaimerPanelCloseEvent(const std::string& disclaimerType,
                                            std::int64_t wasOpenedTime,
                                            const std::string& closeType);
  static void SendBackToMainMenuEvent();
  // `chapterIndex`: the chapter just unlocked.
  static void SendNewChapterOpenEvent(int chapterIndex);
  static void SendEndingReachedEvent(const std::string& endingTag);
  // Reports the chapter system's current story mode with the choice's script text and translation.
  static void SendChoiceMadeEvent(const std::string& choiceTagAndText);
  static void SendChoiceMadeEvent(StoryMode currentStoryMode, const std::string& choiceTagAndText);
  static void SendLogButtonPressEvent();
  static void SendLogOpenedEvent();
  static void SendLogPanelCloseEvent();
  static void SendOpenPhoneMenuEvent();
  static void SendOpenMessengerPanelEvent();
  static void SendOpenChatPreviewPanelEvent(const std::string& chatTag);
  static void SendOpenBlogPanelEvent();
  static void SendOpenPublicationPreviewPanelEvent(const std::string& publicationName);
  // `publicationVariablesData`: (variable name, value) pairs, sent as text parameters in order.
  static void SendPublishPublicationButtonPressEvent(
      const std::string& publicationTag,
      const std::vector<std::pair<std::string, std::string>>& publicationVariablesData,
      const std::string& publicationType);
  // Reports the chapter system's current chapter index and story variables.
  static void SendVariablesStateEvent(const std::string& eventSource);
  static void SendVariablesStateEvent(int chapterIndex, const std::vector<StoryVariable>& variables,
                                      const std::string& eventSource);

  // Event names of the two events whose names are this game's own choice.
  static constexpr const char* OptionsPanelClosedEventName = "options_panel_closed";
  static constexpr const char* DisclaimerPanelCloseEventName = "disclaimer_panel_close";

  // Back to the state at process start (test fixtures).
  static void ResetForTests();
};

}  // namespace game
