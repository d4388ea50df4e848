/*
 * Gives blog tests a running blog, a recorder of its outgoing events and short helpers for posts.
 * BlogTestWorld must exist first, because building it resets the global BlogSystem that the
 * helpers act on; then LoadBlogSheets supplies line texts, WritePost fills the current post, and a
 * BlogEvents object notes what the bus delivers while it lives. Destroying a world resets the blog
 * again, so its state does not carry over into the next test.
 */
#pragma once

#include <any>
#include <string>
#include <vector>

#include "game/blog/blog_panel_data.hpp"
#include "game/blog/blog_system.hpp"
#include "game/blog/blog_system_behaviour.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/ui/ui_panel_type_name.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game::testing {

// What the blog tells the rest of the game, as short texts in order.
class BlogEvents {
 public:
  // The true flag ties a subscription to the scene, so a recorder hears nothing more after a scene
  // unload. Delivery order is kept in the one events list, across record types.
  BlogEvents() {
    PublisherSubscriber::AddSubscriber<ShowPanelAction>({this, &BlogEvents::OnShowPanel}, true);
    PublisherSubscriber::AddSubscriber<SendPublicationPostAction>({this, &BlogEvents::OnPost},
                                                                  true);
    PublisherSubscriber::AddSubscriber<ShowAddedPublicationCommentAction>(
        {this, &BlogEvents::OnComment}, true);
    PublisherSubscriber::AddSubscriber<ShowMarkerPathAction>({this, &BlogEvents::OnMarker}, true);
    PublisherSubscriber::AddSubscriber<AddNotificationAction>({this, &BlogEvents::OnNotification},
                                                              true);
    PublisherSubscriber::AddSubscriber<InputWasReleasedAction>({this, &BlogEvents::OnContinue},
                                                               true);
    PublisherSubscriber::AddSubscriber<GetLastLineAction>({this, &BlogEvents::OnLastLine}, true);
  }
  // Removal finds a handler by the same object and method it was added with. One left behind would
  // make the bus call into a destroyed recorder.
  ~BlogEvents() {
    PublisherSubscriber::RemoveSubscriber<ShowPanelAction>({this, &BlogEvents::OnShowPanel});
    PublisherSubscriber::RemoveSubscriber<SendPublicationPostAction>({this, &BlogEvents::OnPost});
    PublisherSubscriber::RemoveSubscriber<ShowAddedPublicationCommentAction>(
        {this, &BlogEvents::OnComment});
    PublisherSubscriber::RemoveSubscriber<ShowMarkerPathAction>({this, &BlogEvents::OnMarker});
    PublisherSubscriber::RemoveSubscriber<AddNotificationAction>(
        {this, &BlogEvents::OnNotification});
    PublisherSubscriber::RemoveSubscriber<InputWasReleasedAction>({this, &BlogEvents::OnContinue});
    PublisherSubscriber::RemoveSubscriber<GetLastLineAction>({this, &BlogEvents::OnLastLine});
  }
  // The subscriptions are bound to this object's address, so a copy would record nothing.
  BlogEvents(const BlogEvents&) = delete;
  BlogEvents& operator=(const BlogEvents&) = delete;

  const std::vector<std::string>& Events() const { return events; }
  std::vector<std::string> Comments() const { return comments; }
  const std::vector<AddNotificationAction>& Notifications() const { return notifications; }
  void Clear() {
    events.clear();
    comments.clear();
    notifications.clear();
  }

 private:
  void OnShowPanel(const ShowPanelAction& a) {
    std::string text = "Show(" + std::string(ToString(a.PanelType));
    // The pointer form of any_cast gives null when the panel carries another type of data or none,
    // so such panels show by name alone. A highlight for the post Пост becomes
    // "Show(BlogPanel,highlight Пост)".
    if (const auto* write = std::any_cast<ShowPublicationWriteData>(&a.Data))
      text += "," + write->PublicationName + (write->LoadPublication ? ",load" : "");
    if (const auto* highlight = std::any_cast<HighlightPublicationButtonData>(&a.Data))
      text += ",highlight " + highlight->PublicationNameToHighlight;
    events.push_back(text + ")");
  }
  void OnPost(const SendPublicationPostAction& a) {
    events.push_back("Post(" + a.PublicationTag + "," + a.PublicationType + ")");
  }
  void OnComment(const ShowAddedPublicationCommentAction& a) {
    events.push_back("Comment(" + a.Comment.PublicationName + ")");
    comments.push_back(a.Comment.MemberName);
  }
  void OnMarker(const ShowMarkerPathAction& a) {
    // Written as the enum's number, so renumbering the enum would alter expected texts such as
    // "Marker(2)".
    events.push_back("Marker(" + std::to_string(static_cast<int>(a.SystemTag)) + ")");
  }
  void OnNotification(const AddNotificationAction& a) {
    events.push_back("Notification(" + a.Title + ")");
    notifications.push_back(a);
  }
  void OnContinue() { events.push_back("Continue"); }
  void OnLastLine() { events.push_back("LastLine"); }

  std::vector<std::string> events;
  std::vector<std::string> comments;
  std::vector<AddNotificationAction> notifications;
};

// A game process over a data directory with the blog started (its per-frame object in the
// headless scene) and the game state Game. A second world over the same folder is the next
// launch.
class BlogTestWorld : public CoreTestWorld {
 public:
  explicit BlogTestWorld(std::filesystem::path folder) : CoreTestWorld(std::move(folder)) {
    // The reset comes first so that hooks, holder and blog are set up from a blank state, whatever
    // an earlier world left.
    BlogSystem::ResetForTests();
    BlogSystem::InstallHooks();
    MainManager::CreateManagersBehavioursHolder();
    BlogSystem::Initialize();
    GameStateSystem::SetCurrentState(GameState::Game);
  }
  // Runs before the base destructor, so the blog is cleared while the core world still exists.
  ~BlogTestWorld() { BlogSystem::ResetForTests(); }

  // The chapter-open load: the blog starts and reads the store, then the game counts as back.
  void OpenChapter() {
    ChapterSystem::Initialize();
    SaveSystem::OnChapterOpenLoad();
  }
  BlogSystemBehaviour& Behaviour() { return *BlogSystem::Behaviour(); }
};

// A small chapter sheet for comment and post lines.
inline void LoadBlogSheets() {
  LocalizationManager::SetResourceTextLoader(
      [](const std::string& path) -> std::optional<std::string> {
        if (path == "Translation/localization_names") return std::string("mirela\tМирела\n");
        return std::nullopt;
      });
  // Columns are split by tabs. The ENG column holds the same word in each row, so a lookup in the
  // wrong column would show at once. c_12 and c_at carry a colon and an @ inside the text, signs
  // that also mark the parts of a comment line.
  LocalizationManager::PrepareTranslationFile(
      "Line Code\tRU\tENG\n"
      "c_plain\tПросто\ttranslation\n"
      "c_12\tНу: да\ttranslation\n"
      "c_at\tмне@почта.рф\ttranslation\n"
      "c_post\tМой пост\ttranslation\n");
}

// A post being written: name, lines and comment lines, in the given chapter.
inline void WritePost(const std::string& name, const std::vector<std::string>& lines,
                      const std::vector<std::string>& comments = {}, int chapter = 0) {
  // Changes the game's current chapter and leaves it changed after the call.
  ChapterSystem::SetCurrentChapterIndex(chapter);
  // The post has to be opened before lines and comments are added: AddComments drops its lines
  // when there is no post to take them.
  BlogSystem::InitializeBlogState(name);
  BlogSystem::ReFillPost(lines);
  if (!comments.empty()) BlogSystem::AddComments(comments);
}

inline std::vector<std::string> Names(const std::vector<PublicationData>& list) {
  std::vector<std::string> names;
  for (const PublicationData& p : list) names.push_back(p.PublicationName);
  return names;
}

}  // namespace game::testing
