/*
 * Builds the advert node, fills in its settings and only then switches it on. The order matters
 * because the manager's Awake copies the settings and decides there whether to start the service.
 */
#include "game/ads/build_advertising_manager.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "game/ads/advertising_manager.hpp"

namespace game {

AdvertisingManager& BuildAdvertisingManager(engine::Node& parent) {
  engine::Node& node = parent.CreateChild("Advertising Manager Behaviour");
  // Settled before the manager wakes up.
  node.SetActive(false);
  auto& manager = node.AddComponent<AdvertisingManager>();
  if (const auto json =
          engine::Resources::TryLoad<nlohmann::json>(AdvertisingSettings::ResourcePath)) {
    try {
      // The record is read into a separate object and assigned when complete, so an exception
      // halfway leaves the defaults, where useAdvertisingSystem is false.
      manager.settings = json->get<AdvertisingSettings>();
    } catch (const nlohmann::json::exception& error) {
      engine::Log::Error(
          engine::LogCategory::Content,
          std::string("Advertising: the settings cannot be read; adverts are off: ") +
              error.what());
    }
  } else {
    engine::Log::Error(std::string("Advertising: \"") + AdvertisingSettings::ResourcePath +
                       "\" is missing; adverts are off");
  }
  node.SetActive(true);
  return manager;
}

}  // namespace game
