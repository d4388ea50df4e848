#pragma once

namespace engine {
class Node;
}

namespace game {

class AdvertisingManager;

// The scene's advert module: a node "Advertising Manager Behaviour" under `parent` with the
// settings of "Advertising System/Settings" (adverts off when the record is missing or
// damaged, said once in the log).
AdvertisingManager& BuildAdvertisingManager(engine::Node& parent);

}  // namespace game
