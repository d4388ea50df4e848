/*
 * Runs the screens around the story: splash, greeting, main menu, options, credits, HUD and phone.
 * A panel moves the player on by publishing a ShowPanelAction through Show, not by touching the
 * next panel itself. The ShowPanel overrides call the base first and then set up their own
 * content, mostly by reading saves, settings or queries again, so a reopened panel follows the
 * current state. The phone's two queries live in ProcessState, outside any panel.
 */
#include "game/ui/menu_panels.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/device/platform.hpp"
#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/time/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/process_state.hpp"
#include "game/core/resource_files.hpp"
#include "game/core/save_system.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/ui/player_settings.hpp"
#include "game/ui/social_settings.hpp"

namespace game {
namespace {

// Leaves OpenPanelOnTop at its default, unlike the request of the menu button.
void Show(UIPanelType type) {
  ShowPanelAction request;
  request.PanelType = type;
  PublisherSubscriber::Publish(request);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// Only the addresses of the settings record are ever opened; false when there is none to open.
bool OpenSocialPage(std::string SocialSettings::*field, const char* which) {
  // Read and parsed anew on each call, so nothing is cached between taps.
  const std::optional<std::string> text =
      ResourceFiles::ReadText(GameServices::ResourcesRoot(), SocialSettings::ResourcePath);
  if (!text) {
    engine::Log::Error(std::string("Options: there are no social settings at Resources/") +
                       SocialSettings::ResourcePath);
    return false;
  }
  SocialSettings settings;
  try {
    // Both the parse and the conversion to SocialSettings can throw, so both sit inside the try
    // and a malformed file ends as a logged false.
    settings = nlohmann::json::parse(*text).get<SocialSettings>();
  } catch (const nlohmann::json::exception& error) {
    engine::Log::Error(engine::LogCategory::Content,
                       std::string("Options: the social settings cannot be read: ") + error.what());
    return false;
  }
  // The pointer to member lets one function serve the four pages: &SocialSettings::vkUrl picks
  // settings.vkUrl.
  const std::string& url = settings.*field;
  if (url.empty()) {
    engine::Log::Warning(std::string("Options: no address for the ") + which + " page");
    return false;
  }
  engine::Platform::WebBrowser().OpenUrl(url);
  // True means that the address was handed to the browser, not that the page loaded.
  return true;
}

// A button that cannot be used yet is also drawn faded (through its opacity group, if any).
void SetAvailable(engine::Button* button, bool available) {
  if (!button) return;
  button->SetInteractable(available);
  if (auto* group = button->GetComponent<engine::OpacityGroup>())
    group->SetAlpha(available ? 1.0f : 0.4f);
}

struct PhoneQueries {
  std::function<bool()> hasChats;
  std::function<bool()> hasPublications;
};

// Kept in ProcessState because the setters that fill it are static and may run with no phone panel
// at hand. Either query may still be empty.
PhoneQueries& Phone() { return ProcessState::Current().Get<PhoneQueries>(); }

}  // namespace

// Launch splash.

void StoryScreen::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  // The splash may be shown again, but a second wait would ask for the next panel twice.
  if (started) return;
  started = true;
  // The fallback of true makes an installation with no saved value count as a first launch.
  isFirstLaunch = GameServices::Store().Load<bool>(FirstLaunchKey, true);
  StartRoutine(WaitAndGoOn(this));
}

engine::Routine StoryScreen::WaitAndGoOn(StoryScreen* self) {
  co_await engine::WaitSeconds{SplashSeconds};
  if (self->isFirstLaunch) {
    self->isFirstLaunch = false;
    // Saved only after the wait, so a launch that ends during the splash still counts as the first
    // one next time.
    GameServices::Store().Save(FirstLaunchKey, false);
    Show(UIPanelType::HelloTherePanel);
  } else {
    Show(UIPanelType::MainMenuScreen);
  }
}

void HelloTherePanel::GoNext() { Show(UIPanelType::MainMenuScreen); }

// Main menu.

void MainMenuPanel::Awake() {
  // A button set beforehand wins; otherwise it is looked up on resumeButtonObject, and stays null
  // if there is none.
  if (!resumeButton && resumeButtonObject)
    resumeButton = resumeButtonObject->GetComponent<engine::Button>();
}

void MainMenuPanel::Start() { StartRoutine(SendEntryEvent()); }

engine::Routine MainMenuPanel::SendEntryEvent() {
  co_await engine::WaitFrame{};
  AnalyticsSystem::SendMainMenuEntryEvent();
}

void MainMenuPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  const bool saveExists = ChapterSystem::IsSaveExists();
  engine::Log::Information(std::string("MainMenuPanel: IsSaveExists: ") + TrueFalse(saveExists));
  SetShown(resumeButtonObject, saveExists);
  if (saveExists) {
    if (resumeButton) {
      // This runs at every showing with a save, so without the clearing one click would resume the
      // chapter as many times as the menu was shown. It also drops listeners added to this button
      // elsewhere.
      resumeButton->onClick.RemoveAllListeners();
      resumeButton->onClick.AddListener([this] { ResumeChapter(); });
    }
    engine::Log::Information("Main Menu: Enabled");
  }
}

void MainMenuPanel::ResumeChapter() {
  // The load has to succeed first: on false no event is sent and no chapter is resumed.
  if (!SaveSystem::OnChapterOpenLoad()) return;
  AnalyticsSystem::SendContinueButtonPressEvent("main_menu");
  ChapterSystem::ResumeChapter();
}

void MainMenuPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  resumeButtonObject = map.Remap(resumeButtonObject);
  resumeButton = map.Remap(resumeButton);
}

// Options.

void OptionsPanel::Start() {
  // Appended rather than prefixed: the prefix form trips a false overlap warning in GCC 12.
  std::string version = "v";
  version += engine::Platform::Info().VersionText();
  std::string playerId = "ID:";
  playerId += PlayerIdCode(AnalyticsSystem::Pid());
  if (versionText) versionText->SetText(std::move(version));
  if (playerIdText) playerIdText->SetText(std::move(playerId));
}

void OptionsPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  SetShown(socialPlaceholder, false);
  RefreshSoundPair();
  RefreshPushPair();
  // Read once for two uses: whether the exit button is shown and which place the analytics event
  // names.
  const bool inGame = GameStateSystem::CurrentState() == GameState::Game;
  SetShown(exitToMainMenuButton, inGame);
  AnalyticsSystem::SendOptionsButtonPressEvent(inGame ? "Gameplay" : "MainMenu");
}

void OptionsPanel::ClosePanel(const std::function<void()>& onComplete) {
  // Sent at closing, so the event carries the settings as the player leaves them rather than each
  // toggle on the way.
  AnalyticsSystem::SendOptionsPanelClosedEvent(PlayerSettings::IsSoundEnabled(),
                                               PlayerSettings::SendPushNotificationsState());
  UIPanel::ClosePanel(onComplete);
}

void OptionsPanel::RefreshSoundPair() {
  const bool on = PlayerSettings::IsSoundEnabled();
  // The two nodes get opposite states from one reading, so together they look like a single
  // switch.
  SetShown(soundEnableToggle, on);
  SetShown(soundDisableToggle, !on);
}

void OptionsPanel::RefreshPushPair() {
  const bool on = PlayerSettings::SendPushNotificationsState();
  SetShown(pushNotificationsEnableToggle, on);
  SetShown(pushNotificationsDisableToggle, !on);
}

void OptionsPanel::ChangeSoundEnableState() {
  PublisherSubscriber::Publish<ChangeSoundStateAction>();
  // Reads the setting back instead of flipping the nodes, so they show what was really stored. The
  // new state appears only if the setting has changed by the time Publish returns.
  RefreshSoundPair();
}

void OptionsPanel::ChangeLanguage() {
  PlayerSettings::SelectLanguage(
      PlayerSettings::NextLanguage(LocalizationManager::SelectedLanguage()));
}

void OptionsPanel::ChangePushNotificationsState() {
  PublisherSubscriber::Publish<ChangeSendPushNotificationsStateAction>();
  RefreshPushPair();
}

void OptionsPanel::BackToMenu() {
  // The order matters. Saving comes first, before BackToMenuAction and GameLaunchLoad get a chance
  // to replace what was played. The state becomes Menu before the main menu is requested, so
  // whatever reacts to that request already reads Menu.
  PublisherSubscriber::Publish<SaveGameDataAction>();
  SaveSystem::SaveGameState();
  PublisherSubscriber::Publish<BackToMenuAction>();
  SaveSystem::GameLaunchLoad();
  AnalyticsSystem::SendBackToMainMenuEvent();
  AnalyticsSystem::SendVariablesStateEvent("quit_to_menu");
  GameStateSystem::SetCurrentState(GameState::Menu);
  Show(UIPanelType::MainMenuScreen);
}

// The upper 16 bits form the first group and the lower 16 the second, each padded with zeros to
// four digits. The id "a" gives "E40C-292C", and an empty id gives the starting value,
// "811C-9DC5". Changing the constants or the format changes the code every player reads.
std::string OptionsPanel::PlayerIdCode(std::string_view playerId) {
  // FNV-1a over the id's bytes, shown as two groups of four hexadecimal digits.
  std::uint32_t hash = 2166136261u;
  for (const char c : playerId) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed and flip the
    // upper bits too, so the code would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    // The product wraps modulo 2^32, which is defined for unsigned types and is what the hash
    // relies on.
    hash *= 16777619u;
  }
  return fmt::format("{:04X}-{:04X}", hash >> 16, hash & 0xFFFFu);
}

// Works both ways: a page that opens also hides a placeholder left by an earlier tap.
void OptionsPanel::ShowPlaceholderUnless(bool opened) { SetShown(socialPlaceholder, !opened); }
void OptionsPanel::CloseSocialPlaceholder() { SetShown(socialPlaceholder, false); }

void OptionsPanel::OpenFbLink() {
  ShowPlaceholderUnless(OpenSocialPage(&SocialSettings::facebookUrl, "Facebook"));
}
void OptionsPanel::OpenTwitterLink() {
  ShowPlaceholderUnless(OpenSocialPage(&SocialSettings::twitterUrl, "Twitter"));
}
void OptionsPanel::OpenVkLink() {
  ShowPlaceholderUnless(OpenSocialPage(&SocialSettings::vkUrl, "VK"));
}
void OptionsPanel::OpenTelegramLink() {
  ShowPlaceholderUnless(OpenSocialPage(&SocialSettings::telegramUrl, "Telegram"));
}

// A node or label field added to the panel needs its own line here, or a copied panel would go on
// pointing at the original's object.
void OptionsPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  soundEnableToggle = map.Remap(soundEnableToggle);
  soundDisableToggle = map.Remap(soundDisableToggle);
  pushNotificationsEnableToggle = map.Remap(pushNotificationsEnableToggle);
  pushNotificationsDisableToggle = map.Remap(pushNotificationsDisableToggle);
  exitToMainMenuButton = map.Remap(exitToMainMenuButton);
  versionText = map.Remap(versionText);
  playerIdText = map.Remap(playerIdText);
  socialPlaceholder = map.Remap(socialPlaceholder);
}

// Credits.

void CreditsPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
}

void CreditsPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  scrollRect = map.Remap(scrollRect);
}

// HUD.

void HUDPanel::Awake() {
  subscriptions.Add<GameStateChangeAction>({this, &HUDPanel::OnGameStateChange}, true);
}

// The subscription holds a pointer to this panel, so it must be cleared before the panel is gone.
void HUDPanel::OnDestroy() { Unsubscribe(); }

void HUDPanel::Unsubscribe() { subscriptions.Clear(); }

void HUDPanel::OnGameStateChange(const GameStateChangeAction& /*change*/) {}

// Phone.

void McPhonePanel::SetHasChats(std::function<bool()> query) { Phone().hasChats = std::move(query); }
void McPhonePanel::SetHasPublications(std::function<bool()> query) {
  Phone().hasPublications = std::move(query);
}

void McPhonePanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  // Testing the query first makes one that is not installed count as "no"; calling an empty
  // std::function would throw. The answers are taken only at showing, so this method does not
  // notice a chat that arrives while the panel is open.
  const bool chats = Phone().hasChats && Phone().hasChats();
  const bool publications = Phone().hasPublications && Phone().hasPublications();
  SetAvailable(openMessengerButton, chats);
  SetAvailable(openBlogButton, publications);
  if (messengerShutNote) messengerShutNote->SetActive(!chats);
  if (blogShutNote) blogShutNote->SetActive(!publications);
  AnalyticsSystem::SendOpenPhoneMenuEvent();
}

void McPhonePanel::OpenLogPanel() {
  AnalyticsSystem::SendLogButtonPressEvent();
  Show(UIPanelType::StoryLogPanel);
}

void McPhonePanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  openBlogButton = map.Remap(openBlogButton);
  openMessengerButton = map.Remap(openMessengerButton);
  blogShutNote = map.Remap(blogShutNote);
  messengerShutNote = map.Remap(messengerShutNote);
}

// Expects seconds already in local time, since no time zone is applied here. 90061 seconds are
// 1501 whole minutes, minute 61 of the day, shown as "01:01".
std::string PhoneClock::ClockText(double deviceSeconds) {
  // Rounds down rather than toward zero, so -30 seconds falls in minute -1, not minute 0.
  const auto minutes = static_cast<long long>(std::floor(deviceSeconds / 60.0));
  // In C++ the remainder of a negative number is negative; adding a day and reducing again brings
  // it into 0 to 1439. Minute -1 becomes 1439, shown as "23:59".
  const long long ofDay = ((minutes % (24 * 60)) + 24 * 60) % (24 * 60);
  return fmt::format("{:02}:{:02}", ofDay / 60, ofDay % 60);
}

void PhoneClock::Update() {
  if (clockText) clockText->SetText(ClockText(GameServices::DeviceClock().Now()));
}

void PhoneClock::RemapReferences(const engine::CloneMap& map) { clockText = map.Remap(clockText); }

}  // namespace game
