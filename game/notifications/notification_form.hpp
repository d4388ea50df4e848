#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

// One banner's content: the world it comes from, its source, and the body.
struct NotificationForm {
  std::string SystemName = {};
  std::string SubSystemName = {};
  std::string ContentText = {};

  bool operator==(const NotificationForm&) const = default;
};

// Saved by field name; a missing or non-text field reads as empty.
void to_json(nlohmann::json& json, const NotificationForm& form);
void from_json(const nlohmann::json& json, NotificationForm& form);

}  // namespace game
