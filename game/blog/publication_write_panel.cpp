/*
 * Builds a blog post on screen from lines the story delivers one at a time. Each accepted line
 * goes into tempContent and the next is requested, until a choice arrives; Complete then stores
 * the lines in BlogSystem, matches them with the paragraphs already shown and lets Reveal fade in
 * the new ones. isCheckEnabled separates the phases: true while lines are gathered, false once the
 * reveal has ended, and true again after OnClearBlog. The work is spread over frames by routines
 * that share the panel's lists, so Hide must stop them before it destroys the paragraphs.
 */
#include "game/blog/publication_write_panel.hpp"

#include <algorithm>

#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/blog/blog_system.hpp"
#include "game/blog/publication_choice_panel.hpp"
#include "game/blog/tmp_color_manipulation.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/types/show_publication_write_data.hpp"
#include "game/localization/string_utilities.hpp"

namespace game {
namespace {

// Put before each line as it enters tempContent. The stored post therefore already contains it,
// and resumed lines are used without adding it again.
constexpr const char* kIndent = "    ";
// Counted once for each earlier paragraph when Reveal works out its scroll target.
constexpr float kParagraphSpacing = 35.0f;

void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

void PublicationWritePanel::Subscribe() {
  // The handlers are added once, even if the panel is shown again without being hidden.
  if (!subscriptions.Empty()) return;
  subscriptions.Add<ClearBlogAction>({this, &PublicationWritePanel::OnClearBlog}, true);
  subscriptions.Add<PlaceBlogTextContentAction>(
      {this, &PublicationWritePanel::OnPlaceBlogTextContent}, true);
  subscriptions.Add<PlaceChoiceAction>({this, &PublicationWritePanel::OnPlaceChoice}, true);
  subscriptions.Add<StoryModeChangeAction>({this, &PublicationWritePanel::OnStoryModeChange}, true);
}

void PublicationWritePanel::Unsubscribe() { subscriptions.Clear(); }

void PublicationWritePanel::RequestNextLine() {
  PublisherSubscriber::Publish<InputWasReleasedAction>();
}

void PublicationWritePanel::RebuildLayout() {
  if (contentHolder) engine::RebuildLayoutImmediate(*contentHolder);
}

void PublicationWritePanel::SetTitleFromCurrentPublication() {
  postName = BlogSystem::CurrentPublication().PublicationName;
  if (postNameText) postNameText->SetText(postName);
}

void PublicationWritePanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  SetActive(backButton, false);
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  // Must come before any RequestNextLine below, or a line delivered in answer could be missed.
  Subscribe();
  if (postChoicePanel) postChoicePanel->Show(false);
  SetActive(openChoicesButton, false);
  RebuildLayout();

  // Null when the data has another type, in which case the panel opens as for a post that is not
  // being resumed.
  const auto* request = std::any_cast<ShowPublicationWriteData>(&data);
  isPublicationInLoadState = request && request->LoadPublication;
  if (isPublicationInLoadState) {
    // A saved game resumes here: the post so far, at once.
    DestroyBlocks();
    SetTitleFromCurrentPublication();
    OnClearBlog();
    // Filled only after OnClearBlog, which empties this list. With the stored lines back in it,
    // IsContained recognises lines the story sends again.
    tempContent = BlogSystem::CurrentPublication().PublicationContentText;
    if (GetNode().ActiveInHierarchy()) StartRoutine(SnapToBottom(this));
    for (const std::string& line : tempContent)
      loadedPostContentList.push_back(CreateBlock(line, false));
    isPublicationInLoadState = false;
    if (postChoicePanel) postChoicePanel->LoadLastQuestion();
    RequestNextLine();
    return;
  }
  SetTitleFromCurrentPublication();
  // A post that already has lines is written afresh: the stored lines are dropped and the story is
  // asked for the next one. For an empty post nothing is requested here.
  if (!BlogSystem::CurrentPublication().PublicationContentText.empty()) {
    BlogSystem::ReFillPost({});
    if (postChoicePanel) postChoicePanel->ResetPanelQuestion();
    OnClearBlog();
    RequestNextLine();
  }
}

void PublicationWritePanel::ClosePanel(const std::function<void()>& onComplete) {
  Hide();
  UIPanel::ClosePanel(onComplete);
}

void PublicationWritePanel::OnDisable() { Hide(); }

void PublicationWritePanel::LateUpdate() {
  // A postViewHeight of zero or less switches the resizing off.
  if (!postScroll || !postChoicePanel || postViewHeight <= 0.0f) return;
  const bool choices = postChoicePanel->GetNode().ActiveSelf();
  auto& view = engine::EnsureRectTransform(postScroll->GetNode());
  const float height = choices ? postViewHeightUnderChoices : postViewHeight;
  // On most frames the height already fits; stopping here also keeps the snap below from starting
  // again each frame.
  if (view.SizeDelta().y == height) return;
  // Finds the edge from position, size and pivot, to be passed on with the new height. With
  // position 300, height 800 and pivot 0.5 it is 300 - 400 = -100.
  const float top = view.AnchoredPosition().y - view.SizeDelta().y * view.Pivot().y;
  view.PlaceAlong(1, top, height);
  // The lines just written stand right above the phrases.
  if (choices) StartRoutine(SnapToBottom(this));
}

void PublicationWritePanel::OnDestroy() { Unsubscribe(); }

void PublicationWritePanel::Hide() {
  Unsubscribe();
  // Stopped before DestroyBlocks, because Complete and Reveal keep paragraph pointers across their
  // waits.
  StopAllRoutines();
  // A stopped Reveal never reaches its last lines, so the flag is reset here.
  revealing = false;
  if (postChoicePanel) postChoicePanel->Show(false);
  SetActive(openChoicesButton, false);
  DestroyBlocks();
  if (postNameText) postNameText->SetText("");
  tempContent.clear();
  tempChoices.clear();
}

void PublicationWritePanel::OpenChoicePanel() {
  if (!postChoicePanel) return;
  // Shown before the choices are set, because SetChoices starts its end-of-frame layout pass only
  // on an active panel.
  postChoicePanel->Show(true);
  postChoicePanel->SetChoices(tempChoices);
}

void PublicationWritePanel::OnClearBlog() {
  // Opens the gathering phase again. The paragraphs on screen are left in place, so that Complete
  // can reuse those that appear in the new text.
  isCheckEnabled = true;
  tempContent.clear();
  tempChoices.clear();
  if (postChoicePanel) {
    postChoicePanel->OnClearBlog();
    postChoicePanel->Show(false);
  }
}

bool PublicationWritePanel::IsContained(const std::string& line) const {
  if (line.empty()) return true;
  return std::any_of(tempContent.begin(), tempContent.end(), [&](const std::string& entry) {
    // A substring test, so the indent does not matter: the entry "    Good morning all" contains
    // "Good morning all", but also the shorter line "Good morning".
    return entry.empty() || text::Contains(entry, line);
  });
}

void PublicationWritePanel::OnPlaceBlogTextContent(const PlaceBlogTextContentAction& data) {
  SetActive(openChoicesButton, false);
  // The driver sends a command line as an empty text: nothing to show, go on.
  if (data.TextContent.empty()) {
    RequestNextLine();
    return;
  }
  if (!isCheckEnabled) return;  // the choices are shown: the story waits for a pick
  // A line the post already has is not added a second time, but the story must still be asked to
  // go on.
  if (IsContained(data.TextContent)) {
    RequestNextLine();
    return;
  }
  StartRoutine(TakeLineAfterFrame(this, data.TextContent));
}

engine::Routine PublicationWritePanel::TakeLineAfterFrame(PublicationWritePanel* self,
                                                          std::string line) {
  // The wait moves the next request out of the delivery of the current line. The line is a
  // by-value parameter because the action may be gone by the time the routine resumes.
  co_await engine::WaitFrame{};
  self->tempContent.push_back(kIndent + line);
  self->RequestNextLine();
}

void PublicationWritePanel::OnPlaceChoice(const PlaceChoiceAction& data) {
  // The last line can arrive together with the choices; it passes the same duplicate test as the
  // others.
  if (data.Message && isCheckEnabled && !IsContained(data.Message->MessageText))
    tempContent.push_back(kIndent + data.Message->MessageText);
  tempChoices = data.AvailableChoices;
  StartRoutine(Complete(this));
}

void PublicationWritePanel::OnStoryModeChange(const StoryModeChangeAction& data) {
  if (data.CurrentStoryMode != StoryMode::Blog && data.CurrentStoryMode != StoryMode::GenericTimer)
    SetActive(backButton, true);
}

TMPColorManipulation* PublicationWritePanel::CreateBlock(const std::string& text, bool animate) {
  engine::Scene* scene = GetScene();
  if (!scene || !postContentText || !postContentRoot) return nullptr;
  TMPColorManipulation& block = scene->Instantiate(*postContentText, postContentRoot);
  if (block.text) block.text->SetText(text);
  // A paragraph to be animated stays inactive, which is how Reveal finds it.
  block.GetNode().SetActive(!animate);
  if (GetNode().ActiveInHierarchy()) StartRoutine(SnapToBottom(this));
  return &block;
}

void PublicationWritePanel::DestroyBlocks() {
  for (TMPColorManipulation* block : loadedPostContentList)
    if (block) block->GetNode().Destroy();
  loadedPostContentList.clear();
}

engine::Routine PublicationWritePanel::SnapToBottom(PublicationWritePanel* self) {
  // Waits a frame so that the layout can take in the new paragraph; 0 is the bottom of the view
  // and 1 the top.
  co_await engine::WaitFrame{};
  if (self->postScroll) self->postScroll->SetVerticalNormalizedPosition(0.0f);
}

engine::Routine PublicationWritePanel::Complete(PublicationWritePanel* self) {
  // Stored before anything is animated, so hiding the panel during the reveal does not lose the
  // lines.
  BlogSystem::ReFillPost(self->tempContent);
  // After a finished reveal no new lines were gathered, so only the choices are replaced.
  if (!self->isCheckEnabled) {
    if (self->postChoicePanel) self->postChoicePanel->SetChoices(self->tempChoices);
    SetActive(self->openChoicesButton, true);
    co_return;
  }
  if (!self->loadedPostContentList.empty()) {
    // Unchanged paragraphs stay as they are; the others go and the new ones wait hidden.
    std::vector<TMPColorManipulation*> held;
    for (TMPColorManipulation* block : self->loadedPostContentList) {
      if (!block) continue;
      const std::string& text = block->text ? block->text->Text() : std::string();
      // Compares whole texts, indent included. With A, B, C on screen and A, C, D in tempContent,
      // B is destroyed, A and C are held, and D is created below.
      const bool kept = std::find(self->tempContent.begin(), self->tempContent.end(), text) !=
                        self->tempContent.end();
      if (!kept) {
        block->GetNode().Destroy();
        continue;
      }
      if (self->tempContentRoot) block->GetNode().SetParent(self->tempContentRoot);
      held.push_back(block);
    }
    self->loadedPostContentList.clear();
    // Iterates over a copy, because tempContent can be changed by a handler while the routine
    // waits between paragraphs.
    const std::vector<std::string> entries = self->tempContent;
    for (const std::string& entry : entries) {
      auto found = std::find_if(held.begin(), held.end(), [&](TMPColorManipulation* block) {
        return block && block->text && text::Contains(block->text->Text(), entry);
      });
      if (found != held.end()) {
        TMPColorManipulation* block = *found;
        // Each held paragraph serves one entry; an equal second entry needs another paragraph of
        // its own.
        held.erase(found);
        self->loadedPostContentList.push_back(block);
        if (self->postContentRoot) block->GetNode().SetParent(self->postContentRoot);
        continue;
      }
      self->loadedPostContentList.push_back(self->CreateBlock(entry, true));
      co_await engine::WaitFrame{};
    }
    for (TMPColorManipulation* block : held)
      if (block) block->GetNode().Destroy();
  } else {
    const std::vector<std::string> entries = self->tempContent;
    for (const std::string& entry : entries) {
      self->loadedPostContentList.push_back(self->CreateBlock(entry, true));
      co_await engine::WaitFrame{};
    }
  }
  // CreateBlock returns null without a scene, template or root, and Reveal uses each pointer
  // without testing it.
  std::erase(self->loadedPostContentList, nullptr);
  co_await Reveal(self);
}

engine::Routine PublicationWritePanel::Reveal(PublicationWritePanel* self) {
  self->revealing = true;
  SetActive(self->scrollDownArrow, false);
  bool firstOfCycle = true;
  const auto firstHidden = [self]() -> size_t {
    for (size_t i = 0; i < self->loadedPostContentList.size(); ++i)
      if (!self->loadedPostContentList[i]->GetNode().ActiveSelf()) return i;
    return self->loadedPostContentList.size();
  };
  // The search starts from the front each time, so paragraphs appear in post order and those
  // already active are skipped.
  for (size_t i = firstHidden(); i < self->loadedPostContentList.size(); i = firstHidden()) {
    co_await engine::WaitFrame{};
    TMPColorManipulation* block = self->loadedPostContentList[i];
    block->GetNode().SetActive(true);
    // Active but with its text hidden, the paragraph can be laid out and measured before the
    // player sees it.
    block->HideText();
    self->couldAnimateContent = false;
    self->RebuildLayout();

    // Scroll so that the paragraph stands below the title.
    const float titleHeight =
        self->postNameText ? engine::NodeRect(self->postNameText->GetNode()).height : 0.0f;
    // With a title 60 high and one earlier paragraph of 200, the offset is 350 + 235 = 585; in
    // content 2000 high the target becomes 1 - 585 / 2000 = 0.7075.
    float offset = 50.0f + titleHeight + 90.0f + 150.0f;
    const std::string& text = block->text ? block->text->Text() : std::string();
    for (TMPColorManipulation* before : self->loadedPostContentList) {
      if (before->text && before->text->Text() == text) break;
      offset += engine::NodeRect(before->GetNode()).height + kParagraphSpacing;
    }
    const float contentHeight =
        self->contentHolder ? engine::NodeRect(*self->contentHolder).height : 0.0f;
    co_await engine::WaitFrame{};
    size_t visible = 0;
    for (TMPColorManipulation* each : self->loadedPostContentList)
      if (each->GetNode().ActiveSelf()) ++visible;
    float target = 0.0f;
    // If nothing after this paragraph is visible, the target stays 0, the bottom. With A and C
    // kept and D new between them, i is 1 and visible is 3, so the offset is used.
    if (i + 1 != visible && contentHeight > 0.0f)
      target = std::clamp(1.0f - offset / contentHeight, 0.0f, 1.0f);
    self->RebuildLayout();
    co_await engine::WaitFrame{};

    self->canAnimateText = false;
    // The first paragraph waits for a short scroll to finish; later ones fade in while a
    // one-second scroll runs beside them.
    if (firstOfCycle) {
      co_await SmoothScroll(self, target, 0.1f);
    } else {
      self->StartRoutine(SmoothScroll(self, target, 1.0f));
    }
    firstOfCycle = false;
    block->ShowText();
    block->EnableFadeAnimation(true, [self] { self->couldAnimateContent = true; });
    co_await engine::WaitUntil{[self] { return self->couldAnimateContent; }};
  }
  co_await engine::WaitFrame{};
  SetActive(self->openChoicesButton, true);
  // From here on incoming lines are ignored until OnClearBlog starts a new round.
  self->isCheckEnabled = false;
  self->revealing = false;
}

engine::Routine PublicationWritePanel::SmoothScroll(PublicationWritePanel* self, float target,
                                                    float duration) {
  if (!self->postScroll) co_return;
  const float start = self->postScroll->VerticalNormalizedPosition();
  float elapsed = 0.0f;
  for (;;) {
    co_await engine::WaitFrame{};
    elapsed += self->GetScene()->GetTime().DeltaTime();
    // Capped at 1, so the last step lands exactly on the target. From 1 to 0.7 in 0.1 s, a first
    // frame of 0.016 s gives t = 0.16 and position 0.952. The duration is a divisor and must be
    // above zero.
    const float t = std::min(1.0f, elapsed / duration);
    self->postScroll->SetVerticalNormalizedPosition(start + (target - start) * t);
    if (elapsed >= duration) break;
  }
  self->canAnimateText = true;
}

void PublicationWritePanel::RemapReferences(const engine::CloneMap& map) {
  // The base class remaps its own references first. The paragraph template is not remapped, so a
  // clone keeps using the same one.
  UIPanel::RemapReferences(map);
  postNameText = map.Remap(postNameText);
  postScroll = map.Remap(postScroll);
  contentHolder = map.Remap(contentHolder);
  postContentRoot = map.Remap(postContentRoot);
  tempContentRoot = map.Remap(tempContentRoot);
  openChoicesButton = map.Remap(openChoicesButton);
  postChoicePanel = map.Remap(postChoicePanel);
  backButton = map.Remap(backButton);
  scrollDownArrow = map.Remap(scrollDownArrow);
}

}  // namespace game
