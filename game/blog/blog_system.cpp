/*
 * Holds the player's blog and moves a post through its stages: being written, waiting in the queue
 * with a countdown, and published. SetCurrentPublicationInQueue takes it from the first to the
 * second and PublishCurrentPublicationInQueue on to the third, while PublishCurrentPublication
 * skips the queue. Each move copies the post out, resets the place it left and deletes that
 * place's key from the store, as an old value would bring the post back at the next launch. The
 * story calls in through the installed links, the save system through SaveBlog and LoadBlog, and
 * panels follow the countdown through one shared event.
 */
#include "game/blog/blog_system.hpp"

#include <algorithm>
#include <utility>

#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/object.hpp"
#include "game/blog/blog_panel_data.hpp"
#include "game/blog/blog_system_behaviour.hpp"
#include "game/blog/blog_system_helper.hpp"
#include "game/blog/build_blog_panels.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/main_manager.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/core/story_links.hpp"
#include "game/ui/menu_panels.hpp"

namespace game {
namespace {

// The two single posts have no separate "present" flag: PublicationData::IsEmpty tells whether the
// place is taken. New posts are appended to the list, so its last element is the latest one.
struct State {
  bool isInitialized = false;
  PublicationData currentPublication;
  PublicationData currentPublicationInQueue;
  std::vector<PublicationData> publicationsList;
  // Get() can give null, so users go through Behaviour() and check the result before calling it.
  engine::Handle<BlogSystemBehaviour> behaviour;
  engine::Event<float> remainTimeChanged;
};

// Looked up on each call instead of being kept in a static, so the state follows the current
// ProcessState.
State& S() { return ProcessState::Current().Get<State>(); }

void DeleteKey(std::string_view key) { GameServices::Store().Delete(key); }

// Each comment gets a random key in [0, 1]; the list is sorted by key.
std::vector<CommentsForm> Shuffled(const std::vector<CommentsForm>& comments) {
  // The keys are drawn before the sort because a comparison that drew new numbers each time would
  // have no consistent order. Keys 0.7, 0.2 and 0.5 for comments A, B and C give B, C, A; equal
  // keys keep their written order.
  std::vector<std::pair<float, CommentsForm>> keyed;
  keyed.reserve(comments.size());
  for (const CommentsForm& comment : comments)
    keyed.emplace_back(BlogSystemHelper::RandomUnit(), comment);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<CommentsForm> result;
  result.reserve(keyed.size());
  for (auto& entry : keyed) result.push_back(std::move(entry.second));
  return result;
}

void ShowBlogPanel(std::any data) {
  PublisherSubscriber::Publish(ShowPanelAction{UIPanelType::BlogPanel, std::move(data)});
}

// Needs a published post, since back() on an empty list is undefined; both callers append one
// first.
void HighlightLastPublication() {
  ShowBlogPanel(HighlightPublicationButtonData{S().publicationsList.back().PublicationName});
}

void SaveBlog(SaveWriter& writer) {
  const State& s = S();
  // An empty place writes nothing and does not clear an older value either, which is why the moves
  // below delete the keys themselves. The list is written even when empty, so removed posts
  // disappear from the save too.
  if (!s.currentPublicationInQueue.IsEmpty())
    writer.Save(SaveKeys::BlogSavedCurrentPublicationInQueue, s.currentPublicationInQueue);
  writer.Save(SaveKeys::BlogSavePublicationsList, s.publicationsList);
  if (!s.currentPublication.IsEmpty())
    writer.Save(SaveKeys::BlogSaveCurrentPublication, s.currentPublication);
}

// A choice moved the post on: the key of its old place leaves the store now but reaches the disk
// only with the checkpoint the choice asked for, in one batch with the post's new place and the
// story's position (a kill in between finds the state before the choice, whole).
void DeleteWithTheCheckpoint(std::string_view key) {
  engine::SaveStore& store = GameServices::Store();
  {
    // The inner scope closes the batch before the checkpoint is requested, so the deletion is
    // already waiting when the save is made.
    const engine::SaveStore::Batch batch(store, engine::SaveStore::Write::WithNext);
    store.Delete(key);
  }
  SaveSystem::RequestCheckpoint();
}

// The countdown sent the queued post out, with no choice and no checkpoint: the published list
// and the queue's key go to disk together, so the post is never in neither place.
void WritePublishedQueue() {
  const State& s = S();
  engine::SaveStore& store = GameServices::Store();
  const engine::SaveStore::Batch batch(store);
  store.Save(SaveKeys::BlogSavePublicationsList, s.publicationsList);
  store.Delete(SaveKeys::BlogSavedCurrentPublicationInQueue);
}

void LoadBlog(engine::SaveStore& store) {
  // Must come first: its first run empties both single posts and would wipe loaded values if it
  // ran later. A key that is absent leaves its place as it was.
  BlogSystem::Initialize();
  if (store.Exists(SaveKeys::BlogSavedCurrentPublicationInQueue))
    BlogSystem::ReplaceCurrentPublicationInQueue(
        store.Load(SaveKeys::BlogSavedCurrentPublicationInQueue, PublicationData{}));
  if (store.Exists(SaveKeys::BlogSavePublicationsList))
    BlogSystem::SetPublicationsList(
        store.Load(SaveKeys::BlogSavePublicationsList, std::vector<PublicationData>{}));
  if (store.Exists(SaveKeys::BlogSaveCurrentPublication))
    BlogSystem::ReplaceCurrentPublication(
        store.Load(SaveKeys::BlogSaveCurrentPublication, PublicationData{}));
}

}  // namespace

void BlogSystem::Initialize() {
  State& s = S();
  // Later calls do nothing, so posts already loaded survive them. The flag is set before the
  // behaviour is created, so a call made during that creation returns here as well.
  if (s.isInitialized) return;
  s.isInitialized = true;
  s.behaviour = MainManager::InitializeManagerBehaviour<BlogSystemBehaviour>();
  s.currentPublication = PublicationData{};
  s.currentPublicationInQueue = PublicationData{};
}

bool BlogSystem::IsInitialized() { return S().isInitialized; }

void BlogSystem::InstallStoryLink() {
  // The functions fill the link by position, so their order must follow the order of its fields.
  StoryLinks::Installed().Blog = {
      &BlogSystem::InitializeBlogState,          &BlogSystem::AddComments,
      &BlogSystem::SetCurrentPublicationInQueue, &BlogSystem::IsPostReadyToPublish,
      &BlogSystem::PublishCurrentPublication,    &BlogSystem::IsPublicationInQueue,
      &BlogSystem::CurrentPublicationName,       &BlogSystem::OnChapterComplete};
}

// Only registers functions; none of them looks at the blog state until it is called. The phone
// panel is told about published posts alone, so a queued one does not count there.
void BlogSystem::InstallHooks() {
  SaveSystem::SetParticipant(SaveSystem::Participant::Blog, {&SaveBlog, &LoadBlog});
  ChapterSystem::SetRemoveBlogPublicationsBeforeChapter(
      &BlogSystem::RemoveAllPublicationsBeforeChapter);
  McPhonePanel::SetHasPublications([] { return !S().publicationsList.empty(); });
}

// The queue is judged by its content, not by time: a post at 0 seconds is still queued until it is
// published or reset.
bool BlogSystem::IsPublicationInQueue() { return !S().currentPublicationInQueue.IsEmpty(); }

bool BlogSystem::AreAnyCommentsInQueue() {
  const auto& list = S().publicationsList;
  return std::any_of(list.begin(), list.end(),
                     [](const PublicationData& p) { return p.AreCommentsInQueue(); });
}

float BlogSystem::PublicationInQueueRemainTime() {
  return S().currentPublicationInQueue.RemainTimeInSeconds;
}

void BlogSystem::UpdateCurrentPublicationInQueueTime(float decreaseTimeValue) {
  State& s = S();
  // The time is not held at 0: with 0.3 s left, a step of 0.5 gives -0.2. Listeners therefore have
  // to test for "0 or less", not for equality. Publishing is not done here.
  s.currentPublicationInQueue.RemainTimeInSeconds -= decreaseTimeValue;
  s.remainTimeChanged.Invoke(s.currentPublicationInQueue.RemainTimeInSeconds);
}

bool BlogSystem::IsPostReadyToPublish() {
  // Elapsed time is not enough; outside blog mode the answer is false even at 0 seconds.
  return ChapterSystem::CurrentStoryMode() == StoryMode::Blog &&
         S().currentPublicationInQueue.RemainTimeInSeconds <= 0.0f;
}

bool BlogSystem::AreThereUnSeenComments() {
  const auto& list = S().publicationsList;
  return std::any_of(list.begin(), list.end(), [](const PublicationData& p) { return p.IsDirty; });
}

void BlogSystem::ChangePublicationDirtyState(const std::string& publicationName, bool isDirty) {
  auto& list = S().publicationsList;
  auto found = std::find_if(list.begin(), list.end(), [&](const PublicationData& p) {
    return p.PublicationName == publicationName;
  });
  // An unknown name is ignored. The queued post is not in this list, so its name finds nothing
  // unless a published post shares it.
  if (found == list.end()) return;
  // Only ever cleared: comments mark a post themselves when they appear.
  if (!isDirty) found->SetPublicationNotDirty();
}

void BlogSystem::ReFillPost(std::vector<std::string> postContentLines) {
  // Replaces the whole content; nothing is appended to the earlier lines.
  S().currentPublication.PublicationContentText = std::move(postContentLines);
}

// These getters give references to the live state, not snapshots. Moving or resetting a post
// changes what they show, so copy whatever is needed afterwards, as PublishCurrentPublication does
// with the name.
const PublicationData& BlogSystem::CurrentPublication() { return S().currentPublication; }
const PublicationData& BlogSystem::CurrentPublicationInQueue() {
  return S().currentPublicationInQueue;
}
const std::vector<PublicationData>& BlogSystem::PublicationsList() { return S().publicationsList; }
const std::string& BlogSystem::CurrentPublicationName() {
  return S().currentPublication.PublicationName;
}

void BlogSystem::ReplaceCurrentPublication(PublicationData publication) {
  S().currentPublication = std::move(publication);
}

void BlogSystem::ReplaceCurrentPublicationInQueue(PublicationData publication) {
  S().currentPublicationInQueue = std::move(publication);
}

void BlogSystem::SetPublicationsList(const std::vector<PublicationData>& publications) {
  State& s = S();
  // A loaded list only fills an empty one, so a later load cannot overwrite posts already in
  // memory.
  if (!s.publicationsList.empty()) return;
  s.publicationsList = publications;
}

void BlogSystem::InitializeBlogState(const std::string& publicationName) {
  State& s = S();
  // A post already begun, for example one restored from the save, keeps its name, chapter and
  // text; only an empty place starts a new post.
  if (s.currentPublication.IsEmpty()) {
    s.currentPublication.ResetData();
    s.currentPublication.PublicationName = publicationName;
    // Remembered so that RemoveAllPublicationsBeforeChapter can later tell which posts to drop.
    s.currentPublication.ChapterIndex = ChapterSystem::CurrentChapterIndex();
  }
  PublisherSubscriber::Publish(
      ShowPanelAction{UIPanelType::PublicationWritePanel,
                      ShowPublicationWriteData{publicationName, s.currentPublication.IsEmpty()}});
}

void BlogSystem::AddComments(const std::vector<std::string>& lines) {
  State& s = S();
  PublicationData* target = &s.currentPublication;
  if (s.currentPublication.PublicationName.empty()) {
    // Comments written after the post was queued belong to the queued post; without any
    // post they would stick to a nameless one and spoil the next post.
    if (s.currentPublicationInQueue.IsEmpty()) {
      engine::Log::Warning("Blog: comments without a publication are dropped (" +
                           std::to_string(lines.size()) + " lines)");
      return;
    }
    engine::Log::Warning("Blog: comments arrived after the publication was queued; they join \"" +
                         s.currentPublicationInQueue.PublicationName + "\"");
    target = &s.currentPublicationInQueue;
  }
  // Comments are appended unshuffled. Those for the post being written are mixed when it moves on;
  // those joining a queued post come after that shuffle and stay behind the mixed ones in their
  // parsed order.
  for (CommentsForm& comment : BlogSystemHelper::ParseComments(lines, target->PublicationName))
    target->CommentsInQueueList.push_back(std::move(comment));
}

void BlogSystem::SetCurrentPublicationInQueue(float timeInSeconds) {
  State& s = S();
  // A reference to the post being written, not a copy, so the queued post must be built before
  // ResetData empties it.
  const PublicationData& current = s.currentPublication;
  s.currentPublicationInQueue =
      PublicationData(current.PublicationName, current.ChapterIndex, current.PublicationContentText,
                      timeInSeconds, timeInSeconds, Shuffled(current.CommentsInQueueList),
                      current.PostedCommentsList, false, false);
  PublisherSubscriber::Publish(
      SendPublicationPostAction{s.currentPublicationInQueue.PublicationName, "in_queue"});
  s.currentPublication.ResetData();
  // Started only after the queue is filled, so the timer has a post to count down.
  if (BlogSystemBehaviour* behaviour = Behaviour()) behaviour->StartPublicationTimer();
  DeleteWithTheCheckpoint(SaveKeys::BlogSaveCurrentPublication);
  // The feed reads the queue when it opens, so the post has to be there already. The input release
  // comes last, letting the story continue once the move is complete.
  ShowBlogPanel({});
  PublisherSubscriber::Publish<InputWasReleasedAction>();
}

void BlogSystem::PublishCurrentPublication() {
  State& s = S();
  DeleteWithTheCheckpoint(SaveKeys::BlogSaveCurrentPublication);
  DeleteWithTheCheckpoint(SaveKeys::BlogSavedCurrentPublicationInQueue);
  PublicationData& current = s.currentPublication;
  current.TimeInSecondsToPublish = 0.0f;
  // This post skips the queue, where the comments are otherwise shuffled, so the mixing happens
  // here.
  current.CommentsInQueueList = Shuffled(current.CommentsInQueueList);
  if (current.AreCommentsInQueue()) {
    if (BlogSystemBehaviour* behaviour = Behaviour()) behaviour->PublishNextCommentFromQueue();
  }
  s.publicationsList.emplace_back(
      current.PublicationName, current.ChapterIndex, current.PublicationContentText, 0.0f, 0.0f,
      current.CommentsInQueueList, current.PostedCommentsList, false, false);
  // Copied because the reset below empties the post that holds it, while the action still needs
  // the name.
  const std::string name = current.PublicationName;
  current.ResetData();
  PublisherSubscriber::Publish(SendPublicationPostAction{name, "force"});
  HighlightLastPublication();
}

void BlogSystem::PublishCurrentPublicationInQueue() {
  State& s = S();
  // Nothing queued (the queue was emptied while its countdown ran): nothing goes out.
  if (s.currentPublicationInQueue.IsEmpty()) {
    DeleteKey(SaveKeys::BlogSavedCurrentPublicationInQueue);
    return;
  }
  const PublicationData& queued = s.currentPublicationInQueue;
  // The comments were shuffled on queueing and go over in that order. `queued` refers to the place
  // that is reset next, so the append must come first.
  s.publicationsList.emplace_back(
      queued.PublicationName, queued.ChapterIndex, queued.PublicationContentText, 0.0f, 0.0f,
      queued.CommentsInQueueList, queued.PostedCommentsList, false, false);
  s.currentPublicationInQueue.ResetData();
  // Runs after both changes in memory, so the list it writes already contains the post.
  WritePublishedQueue();
  // Outside the game state the post is still published and written to the store, but no comment is
  // started, no line is requested and no panel opens.
  if (GameStateSystem::CurrentState() != GameState::Game) return;
  if (BlogSystemBehaviour* behaviour = Behaviour()) behaviour->PublishNextCommentFromQueue();
  PublisherSubscriber::Publish<GetLastLineAction>();
  HighlightLastPublication();
}

void BlogSystem::PublishCommentFromQueue() {
  auto& list = S().publicationsList;
  // One call sends one comment, from the first post that has any waiting, so an earlier post runs
  // out of comments before a later one begins.
  auto found = std::find_if(list.begin(), list.end(),
                            [](const PublicationData& p) { return p.AreCommentsInQueue(); });
  if (found == list.end()) return;
  // By index: a handler of the announcement may add publications to the list.
  const size_t index = static_cast<size_t>(found - list.begin());
  // Set before the comment goes out, so a handler of the announcement already finds the post
  // marked as unseen.
  list[index].IsDirty = true;
  list[index].PublishCommentFromQueue();
}

void BlogSystem::RemoveAllPublicationsBeforeChapter(int chapterIndex) {
  State& s = S();
  std::erase_if(s.publicationsList, [chapterIndex](const PublicationData& p) {
    // Posts of earlier chapters stay; those of `chapterIndex` and later go. With 3, posts of
    // chapters 1 and 2 remain and those of 3 and 4 are removed.
    return p.ChapterIndex >= chapterIndex;
  });
  // The unpublished posts are dropped whatever their chapter.
  s.currentPublication.ResetData();
  s.currentPublicationInQueue.ResetData();
  // The reset post must not come back from the store at the next launch.
  DeleteKey(SaveKeys::BlogSaveCurrentPublication);
  if (BlogSystemBehaviour* behaviour = Behaviour()) {
    behaviour->ResetBehaviour();
  } else {
    // With no behaviour to reset, the queue's key is deleted directly.
    DeleteKey(SaveKeys::BlogSavedCurrentPublicationInQueue);
  }
}

void BlogSystem::OnChapterComplete() {
  State& s = S();
  // Only the written and the queued post end with the chapter; the published list is kept.
  s.currentPublication.ResetData();
  s.currentPublicationInQueue.ResetData();
  // Both are empty now; older values in the store would bring them back at the next launch.
  DeleteKey(SaveKeys::BlogSaveCurrentPublication);
  DeleteKey(SaveKeys::BlogSavedCurrentPublicationInQueue);
}

// Given as a mutable reference because listeners add and remove themselves; the value they receive
// is the remaining seconds, possibly below 0.
engine::Event<float>& BlogSystem::UpdateCurrentPublicationInQueueRemainTimeAction() {
  return S().remainTimeChanged;
}

BlogSystemBehaviour* BlogSystem::Behaviour() { return S().behaviour.Get(); }

void BlogSystem::ResetForTests() {
  State& s = S();
  s.remainTimeChanged.RemoveAllListeners();  // events keep their listeners across assignment
  s = State{};
}

}  // namespace game
