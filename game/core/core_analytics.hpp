#pragma once

namespace game {

// The analytics calls of start-up, offline tracking and the chapter system. They reach the
// analytics system through here, the one place that changes with its interface.
namespace CoreAnalytics {
void Initialize();
void OnBecomeOnline();
void OnBecomeOffline();
void SendNewChapterOpenEvent(int chapterIndex);
}  // namespace CoreAnalytics

}  // namespace game
