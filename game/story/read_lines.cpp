#include "game/story/read_lines.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"

namespace game::ReadLines {
namespace {

struct State {
  bool loaded = false;
  std::map<std::string, std::set<std::string>> lines;
};

State& Loaded() {
  State& s = ProcessState::Current().Get<State>();
  if (s.loaded) return s;
  s.loaded = true;
  const std::optional<nlohmann::json> saved =
      GameServices::Store().LoadJson(SaveKeys::ReadingSaveReadLines);
  if (!saved) return s;
  try {
    s.lines = saved->get<std::map<std::string, std::set<std::string>>>();
  } catch (const nlohmann::json::exception& error) {
    engine::Log::Error(engine::LogCategory::Save,
                       std::string("Read lines: the saved record cannot be read, no line counts "
                                   "as read: ") +
                           error.what());
  }
  return s;
}

}  // namespace

bool IsRead(const std::string& chapter, const std::string& line) {
  const State& s = Loaded();
  const auto found = s.lines.find(chapter);
  return found != s.lines.end() && found->second.count(line) > 0;
}

void MarkRead(const std::string& chapter, const std::string& line) {
  State& s = Loaded();
  if (!s.lines[chapter].insert(line).second) return;
  engine::SaveStore& store = GameServices::Store();
  const engine::SaveStore::Batch batch(store, engine::SaveStore::Write::WithNext);
  store.Save(SaveKeys::ReadingSaveReadLines, s.lines);
}

}  // namespace game::ReadLines
