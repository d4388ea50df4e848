#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"

namespace game {

// A saved timer record under `key`, or nothing when it is missing or damaged (said in the log:
// a damaged record loses that timer, never the rest of the save).
template <class Record>
std::optional<Record> LoadSavedTimerRecord(const engine::SaveStore& store, std::string_view key) {
  const std::optional<nlohmann::json> json = store.LoadJson(key);
  if (!json) return std::nullopt;
  try {
    return json->get<Record>();
  } catch (const nlohmann::json::exception& error) {
    engine::Log::Error("Timers: the saved record \"" + std::string(key) +
                       "\" is damaged and is ignored: " + error.what());
    return std::nullopt;
  }
}

}  // namespace game
