#include "game/story/seam_log.hpp"

namespace game::SeamLog {
namespace {
std::vector<std::string>& Storage() {
  static std::vector<std::string> calls;
  return calls;
}
}  // namespace

void Record(std::string call) { Storage().push_back(std::move(call)); }
const std::vector<std::string>& Calls() { return Storage(); }
void Clear() { Storage().clear(); }

}  // namespace game::SeamLog
