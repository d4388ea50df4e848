/*
 * Lists that pair a tag with a picture path, one for member icons and one for chat images, in a
 * form that converts to and from JSON.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// Authored records (resource paths in MessengerSystem); pictures are resource paths.
struct ChatIconContainer {
  std::string memberIconTag;
  std::string memberIconSprite;
};
struct ChatIconsContainer {
  std::vector<ChatIconContainer> chatIconContainers;
};

struct ChatImagePreset {
  std::string chatImageTag;
  std::string chatImage;
};
struct ChatImagesContainer {
  std::vector<ChatImagePreset> chatImagePresetsList;
};

// The member names double as the JSON keys, so renaming one orphans the authored value: a missing
// key raises no error and leaves the default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatIconContainer, memberIconTag, memberIconSprite)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatIconsContainer, chatIconContainers)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatImagePreset, chatImageTag, chatImage)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatImagesContainer, chatImagePresetsList)

}  // namespace game
