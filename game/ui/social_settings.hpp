#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The studio's four pages (resource "Settings/Social Settings"); the publisher fills them in.
struct SocialSettings {
  static constexpr const char* ResourcePath = "Settings/Social Settings";
  std::string facebookUrl;
  std::string twitterUrl;
  std::string vkUrl;
  std::string telegramUrl;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SocialSettings, facebookUrl, twitterUrl, vkUrl,
                                                telegramUrl)

}  // namespace game
