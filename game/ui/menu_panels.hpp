#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "engine/routines/routine.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/ui/ui_panel.hpp"

namespace engine {
class Button;
class Label;
class Node;
class ScrollView;
}  // namespace engine

namespace game {

// The launch splash: after 1.5 seconds it asks for the first-launch greeting on the very first
// launch of the installation (save key "FLSIFL"), otherwise for the main menu.
class StoryScreen : public engine::ComponentOf<StoryScreen, UIPanel> {
 public:
  static constexpr const char* FirstLaunchKey = "FLSIFL";
  static constexpr float SplashSeconds = 1.5f;

  bool isFirstLaunch = true;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;

 private:
  static engine::Routine WaitAndGoOn(StoryScreen* self);
  bool started = false;
};

// The first-launch greeting; its button goes on to the main menu.
class HelloTherePanel : public engine::ComponentOf<HelloTherePanel, UIPanel> {
 public:
  void GoNext();
};

// The main menu; its resume button is shown only while a chapter can be resumed.
class MainMenuPanel : public engine::ComponentOf<MainMenuPanel, UIPanel> {
 public:
  engine::Node* resumeButtonObject = nullptr;
  engine::Button* resumeButton = nullptr;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void ResumeChapter();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Routine SendEntryEvent();
};

// Options: sound and device-notification toggles, version and a short code of the player id,
// the studio's pages (a page not set up yet shows a placeholder), and (only in a chapter) the way
// back to the main menu.
class OptionsPanel : public engine::ComponentOf<OptionsPanel, UIPanel> {
 public:
  engine::Node* soundEnableToggle = nullptr;
  engine::Node* soundDisableToggle = nullptr;
  engine::Node* pushNotificationsEnableToggle = nullptr;
  engine::Node* pushNotificationsDisableToggle = nullptr;
  engine::Node* exitToMainMenuButton = nullptr;
  engine::Label* versionText = nullptr;
  engine::Label* playerIdText = nullptr;
  engine::Node* socialPlaceholder = nullptr;  // shown for a social page with no address

  // What the player reads for their id: a short code of it, never the device's id itself, that
  // support can match against the id.
  static std::string PlayerIdCode(std::string_view playerId);

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void ClosePanel(const std::function<void()>& onComplete) override;

  void ChangeSoundEnableState();
  void ChangePushNotificationsState();
  // The next language for every text; the button's caption names the language shown.
  void ChangeLanguage();
  void BackToMenu();
  void OpenFbLink();
  void OpenTwitterLink();
  void OpenVkLink();
  void OpenTelegramLink();
  void CloseSocialPlaceholder();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Start() override;

 private:
  void ShowPlaceholderUnless(bool opened);
  void RefreshSoundPair();
  void RefreshPushPair();
};

// The credits, scrolled to the top each time they are shown.
class CreditsPanel : public engine::ComponentOf<CreditsPanel, UIPanel> {
 public:
  engine::ScrollView* scrollRect = nullptr;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void RemapReferences(const engine::CloneMap& map) override;
};

// The in-game screen the in-person scene and the phone and options buttons sit on.
class HUDPanel : public engine::ComponentOf<HUDPanel, UIPanel> {
 public:
  void OnGameStateChange(const GameStateChangeAction& change);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  Subscriptions subscriptions;
};

// The protagonist's phone home screen: messenger, blog and story log.
class McPhonePanel : public engine::ComponentOf<McPhonePanel, UIPanel> {
 public:
  engine::Button* openBlogButton = nullptr;
  engine::Button* openMessengerButton = nullptr;
  // Why the app is shut, shown while it is.
  engine::Node* blogShutNote = nullptr;
  engine::Node* messengerShutNote = nullptr;

  // Whether the messenger holds a chat and the blog a publication; the messenger and the blog
  // install their answers when they start (nothing to open until then).
  static void SetHasChats(std::function<bool()> query);
  static void SetHasPublications(std::function<bool()> query);

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void OpenLogPanel();

  void RemapReferences(const engine::CloneMap& map) override;
};

// The phone's status bar clock: the device's local time as "HH:MM".
class PhoneClock : public engine::ComponentOf<PhoneClock> {
 public:
  engine::Label* clockText = nullptr;

  static std::string ClockText(double deviceSeconds);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Update() override;
};

class LoadingScreen : public engine::ComponentOf<LoadingScreen, UIPanel> {};

// A marker on tutorial objects; it has no behaviour of its own.
class TutorialPanel : public engine::ComponentOf<TutorialPanel> {};

// A panel whose content is not built yet: it shows and closes like any other.
class PlaceholderPanel : public engine::ComponentOf<PlaceholderPanel, UIPanel> {};

}  // namespace game
