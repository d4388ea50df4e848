/*
 * Holds the one process-wide pointer to the attached analytics backend, null until Attach sets it.
 */
#include "game/analytics/analytics_platform.hpp"

namespace game::AnalyticsPlatform {
namespace {
AnalyticsBackend* attached = nullptr;
}

void Attach(AnalyticsBackend* backend) { attached = backend; }
AnalyticsBackend* Backend() { return attached; }

}  // namespace game::AnalyticsPlatform
