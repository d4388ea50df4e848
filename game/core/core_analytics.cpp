/*
 * Plain forwarding to AnalyticsSystem: each function passes its arguments straight through and
 * adds no state, check or ordering of its own.
 */
#include "game/core/core_analytics.hpp"

#include "game/analytics/analytics_system.hpp"

namespace game::CoreAnalytics {

void Initialize() { AnalyticsSystem::Initialize(); }
void OnBecomeOnline() { AnalyticsSystem::OnBecomeOnline(); }
void OnBecomeOffline() { AnalyticsSystem::OnBecomeOffline(); }
void SendNewChapterOpenEvent(int chapterIndex) { AnalyticsSystem::SendNewChapterOpenEvent(chapterIndex); }

}  // namespace game::CoreAnalytics
