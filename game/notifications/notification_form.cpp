#include "game/notifications/notification_form.hpp"

namespace game {
namespace {

std::string TextField(const nlohmann::json& json, const char* name) {
  const auto found = json.find(name);
  return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

void to_json(nlohmann::json& json, const NotificationForm& form) {
  json = nlohmann::json{{"SystemName", form.SystemName},
                        {"SubSystemName", form.SubSystemName},
                        {"ContentText", form.ContentText}};
}

void from_json(const nlohmann::json& json, NotificationForm& form) {
  if (!json.is_object())
    throw nlohmann::json::type_error::create(302, "a banner is not an object", &json);
  form.SystemName = TextField(json, "SystemName");
  form.SubSystemName = TextField(json, "SubSystemName");
  form.ContentText = TextField(json, "ContentText");
}

}  // namespace game
