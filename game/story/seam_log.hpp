#pragma once

#include <string>
#include <vector>

namespace game {

// Calls that reached a system whose owner has not built it yet. The placeholder systems
// (messenger, blog, timers, story log) record each call here so that the story's tests can see
// what the story asked of them; the real systems replace the placeholders and stop recording.
namespace SeamLog {
void Record(std::string call);
const std::vector<std::string>& Calls();
void Clear();
}  // namespace SeamLog

}  // namespace game
