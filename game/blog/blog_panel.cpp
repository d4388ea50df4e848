/*
 * Draws the blog feed from the blog system's state and follows the countdown of the queued post.
 * BlogPanel builds its buttons anew on each showing; a PublicationButton gets its texts once and,
 * if its post is the one counting down, listens to the remaining-time event itself. Both keep
 * their listener's id in an integer where 0 means not listening. They must give the listener back
 * before they die, because the event belongs to the blog system and the callbacks capture `this`.
 * Taps leave as published actions, which keeps the buttons from opening panels directly.
 */
#include "game/blog/blog_panel.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/log/log.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/blog/blog_panel_data.hpp"
#include "game/blog/blog_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/ui/remaining_time_text.hpp"

namespace game {
namespace {

// The same words before the first step of the countdown and after it (a frozen countdown showed
// an English label).
constexpr const char* RemainPrefixKey = "blogRemain";

// A post whose time has run down to 0 no longer blocks taps, even if it has not left the queue
// yet.
bool IsCountingDown() {
  return BlogSystem::IsPublicationInQueue() && BlogSystem::PublicationInQueueRemainTime() > 0.0f;
}

}  // namespace

// Publication button.

PublicationButton::~PublicationButton() { StopListeningToTimer(); }

void PublicationButton::Awake() {
  if (button) button->onClick.AddListener([this] { OnClick(); });
  if (publishNowButton) publishNowButton->onClick.AddListener([this] { OnPublishNow(); });
  // A mark set before Awake runs is kept; only an unmarked button hides its marker here.
  if (!isMarked && markerObject) markerObject->SetActive(false);
}

void PublicationButton::OnDestroy() { StopListeningToTimer(); }

// May be called repeatedly: the id returns to 0 after the removal, so the end of the countdown,
// OnDestroy and the destructor can each call it.
void PublicationButton::StopListeningToTimer() {
  if (timerListener == 0) return;
  BlogSystem::UpdateCurrentPublicationInQueueRemainTimeAction().RemoveListener(timerListener);
  timerListener = 0;
}

std::string PublicationButton::RemainText(const std::string& prefix, float remainTime) {
  return prefix + " " + CountdownClockText(remainTime);
}

void PublicationButton::InitializeButton(const std::string& newName,
                                         const std::string& publicationFirstLine) {
  publicationName = newName;
  if (publicationNameText) publicationNameText->SetText(newName);
  if (lineOfPostText) lineOfPostText->SetText(publicationFirstLine);
  const PublicationData& queued = BlogSystem::CurrentPublicationInQueue();
  // The countdown belongs to this button only if the queued post has the same name and time left;
  // otherwise the timer object is hidden and no listener is added.
  const bool counting =
      !queued.IsEmpty() && queued.PublicationName == newName && queued.RemainTimeInSeconds > 0.0f;
  if (publishingRemainTimerObject) publishingRemainTimerObject->SetActive(counting);
  if (!counting) return;
  if (publishingRemainTime)
    publishingRemainTime->SetText(
        RemainText(InterfaceTexts::Get(RemainPrefixKey), queued.RemainTimeInSeconds));
  if (publishNowButton) publishNowButton->GetNode().SetActive(true);
  // Initialising a button twice must not leave two listeners, because only the latest id is
  // remembered and the earlier one could never be removed.
  StopListeningToTimer();
  timerListener = BlogSystem::UpdateCurrentPublicationInQueueRemainTimeAction().AddListener(
      [this](float r) { UpdateTimerData(r); });
}

void PublicationButton::UpdateTimerData(float remainTime) {
  if (publishingRemainTime)
    publishingRemainTime->SetText(RemainText(InterfaceTexts::Get(RemainPrefixKey), remainTime));
  if (remainTime <= 0.0f) {
    // This normally runs inside the event's own call, so the listener leaves the event while it is
    // being invoked.
    StopListeningToTimer();
    if (publishingRemainTimerObject) publishingRemainTimerObject->SetActive(false);
  }
}

void PublicationButton::OnPublishNow() {
  PublisherSubscriber::Publish<PublishQueuedPublicationNowAction>();
  // Hidden right after the request, so a second tap cannot send it again.
  if (publishNowButton) publishNowButton->GetNode().SetActive(false);
}

void PublicationButton::OnClick() {
  // Nothing opens while a post counts down.
  if (IsCountingDown()) return;
  // Opening the post counts as seeing its comments. The flag in the blog system is cleared
  // together with the mark on the button; otherwise the next LoadList would mark the post again.
  BlogSystem::ChangePublicationDirtyState(publicationName, false);
  SetObjectUnMarked();
  PublisherSubscriber::Publish(HideMarkerPathAction{SystemsTag::Blog});
  PublisherSubscriber::Publish(ShowPanelAction{UIPanelType::PublicationPreviewPanel,
                                               OpenPostPreviewPanelData{publicationName}});
}

void PublicationButton::SetObjectMarked() {
  if (markerObject) markerObject->SetActive(true);
  isMarked = true;
}

void PublicationButton::SetObjectUnMarked() {
  isMarked = false;
  if (markerObject) markerObject->SetActive(false);
}

void PublicationButton::HighlightPostButton(int highlightCount, float highlightDelayTime) {
  // A button hidden in the hierarchy skips the flash altogether.
  if (GetNode().ActiveInHierarchy())
    StartRoutine(Highlight(this, highlightCount, highlightDelayTime));
}

// One flash waits `delay` in full colour and half of it at alpha 0.2. With the panel's defaults, 4
// flashes at 0.1 s take 4 x 0.15 = 0.6 s plus the single-frame waits.
engine::Routine PublicationButton::Highlight(PublicationButton* self, int count, float delay) {
  co_await engine::WaitFrame{};
  if (!self->buttonBackground) co_return;
  // Read once before the first flash, so that each flash returns to the real colour and not to a
  // faded one.
  const engine::Color colour = self->buttonBackground->GetColor();
  for (int i = 0; i < count; ++i) {
    co_await engine::WaitSeconds{delay};
    self->buttonBackground->SetColor(colour.WithAlpha(0.2f));
    co_await engine::WaitSeconds{delay / 2.0f};
    self->buttonBackground->SetColor(colour);
    co_await engine::WaitFrame{};
  }
  self->buttonBackground->SetColor(colour);
}

void PublicationButton::RemapReferences(const engine::CloneMap& map) {
  publicationNameText = map.Remap(publicationNameText);
  lineOfPostText = map.Remap(lineOfPostText);
  publishingRemainTime = map.Remap(publishingRemainTime);
  publishingRemainTimerObject = map.Remap(publishingRemainTimerObject);
  publishNowButton = map.Remap(publishNowButton);
  buttonBackground = map.Remap(buttonBackground);
  button = map.Remap(button);
  markerObject = map.Remap(markerObject);
  // The copied id stands for the source button's listener; keeping it would let the clone remove a
  // listener that is not its own.
  timerListener = 0;
}

// Blog panel.

BlogPanel::~BlogPanel() {
  StopListening();
  Unsubscribe();
}

void BlogPanel::OnDestroy() {
  StopListening();
  Unsubscribe();
}

// A disabled panel hears neither the timer nor the bus; the next ShowPanel connects it again.
void BlogPanel::OnDisable() {
  StopListening();
  Unsubscribe();
}

void BlogPanel::Unsubscribe() { subscriptions.Clear(); }

void BlogPanel::OnPlaceBlogTextContent(const PlaceBlogTextContentAction& data) {
  // Lines with text are left alone, as is everything outside blog mode; only an empty line is
  // answered with an input release.
  if (!data.TextContent.empty() || ChapterSystem::CurrentStoryMode() != StoryMode::Blog) return;
  PublisherSubscriber::Publish<InputWasReleasedAction>();
}

void BlogPanel::StopListening() {
  if (remainListener == 0) return;
  BlogSystem::UpdateCurrentPublicationInQueueRemainTimeAction().RemoveListener(remainListener);
  remainListener = 0;
}

void BlogPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  // The buttons must exist before the search for the one to highlight further down.
  LoadList();
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  // Showing a panel that is already open keeps its subscription, so one action is not answered
  // twice.
  if (subscriptions.Empty()) {
    subscriptions.Add<PlaceBlogTextContentAction>({this, &BlogPanel::OnPlaceBlogTextContent}, true);
  }
  AnalyticsSystem::SendOpenBlogPanelEvent();
  // The payload is optional: the pointer form of any_cast gives null for empty data or another
  // type, and the feed then opens without a flash.
  const auto* highlight = std::any_cast<HighlightPublicationButtonData>(&data);
  if (!highlight) return;
  for (PublicationButton* button : publicationButtonsList) {
    if (button->PublicationName() == highlight->PublicationNameToHighlight) {
      button->HighlightPostButton(highlightCount, highlightDelayTime);
      return;
    }
  }
  // The feed stays open when the named post has no button; only the flash is missing.
  engine::Log::Error("There is not found Publication with given Name : " +
                     highlight->PublicationNameToHighlight);
}

void BlogPanel::ClosePanel(const std::function<void()>& onComplete) {
  // Both connections go first, so neither the timer nor the bus calls the panel while the base
  // class closes it.
  StopListening();
  Unsubscribe();
  UIPanel::ClosePanel(onComplete);
}

// Returns null when the scene, the template or the root is missing, so callers must check the
// result.
PublicationButton* BlogPanel::CreateButton() {
  engine::Scene* scene = GetScene();
  if (!scene || !publicationButtonTemplate || !postsRoot) return nullptr;
  PublicationButton& button = scene->Instantiate(*publicationButtonTemplate, postsRoot);
  button.GetNode().SetActive(true);
  return &button;
}

void BlogPanel::LoadList() {
  const bool queued = BlogSystem::IsPublicationInQueue();
  // The way back is hidden while a post is queued; UpdateBlogData shows it again once the queue is
  // empty.
  if (backButton) backButton->SetActive(!queued);
  // LoadList runs on each showing, so the check for 0 keeps the panel at one listener.
  if (queued && remainListener == 0)
    remainListener = BlogSystem::UpdateCurrentPublicationInQueueRemainTimeAction().AddListener(
        [this](float r) { UpdateBlogData(r); });
  // The old buttons go before the list is cleared, and each gives back its own timer listener in
  // OnDestroy.
  for (PublicationButton* button : publicationButtonsList)
    if (button) button->GetNode().Destroy();
  publicationButtonsList.clear();

  const PublicationData& inQueue = BlogSystem::CurrentPublicationInQueue();
  if (!inQueue.IsEmpty()) {
    if (PublicationButton* button = CreateButton()) {
      engine::Log::Information(
          fmt::format("Blog Panel: CurrentInQueue: {0}", inQueue.PublicationContentText.size()));
      button->InitializeButton(
          inQueue.PublicationName,
          inQueue.PublicationContentText.empty() ? "" : inQueue.PublicationContentText.front());
      publicationButtonsList.push_back(button);
    }
  }
  for (const PublicationData& publication : BlogSystem::PublicationsList()) {
    PublicationButton* button = CreateButton();
    // A missing part would stop the remaining posts just the same, so the loop ends here.
    if (!button) break;
    button->InitializeButton(publication.PublicationName,
                             publication.PublicationContentText.empty()
                                 ? ""
                                 : publication.PublicationContentText.front());
    if (publication.IsDirty) button->SetObjectMarked();
    publicationButtonsList.push_back(button);
  }
  if (postsRoot) engine::RebuildLayoutImmediate(*postsRoot);
}

// The time itself is not used: what decides is whether the queue still holds a post, even one at 0
// seconds.
void BlogPanel::UpdateBlogData(float /*remainTime*/) {
  const bool queued = BlogSystem::IsPublicationInQueue();
  if (backButton) backButton->SetActive(!queued);
  if (!queued) StopListening();
}

void BlogPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  postsRoot = map.Remap(postsRoot);
  backButton = map.Remap(backButton);
  // The copied pointers lead to the source panel's buttons, which the clone's first LoadList would
  // otherwise destroy.
  publicationButtonsList.clear();
  remainListener = 0;
}

}  // namespace game
