#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace game {

// The texts of the game's own screens (menus, greeting, options, chapters, phone, chats, blog,
// timers, banners), read from "Settings/Interface Texts" so that a translator reaches every one.
// Each key holds {"ru": ..., "en": ...}; a plain string is the Russian text alone. The text of
// the selected language is given, the Russian one where the key has no English. A key that is
// missing logs one error and shows as the key itself, so the gap is visible and findable.
namespace InterfaceTexts {

std::string Get(std::string_view key);
// Whether the key has a text: for texts a screen shows only where one is written.
bool Has(std::string_view key);
// The text with "{0}", "{1}", ... filled in (fmt's positional form).
std::string Format(std::string_view key, std::string_view first);

// Uses this record instead of the resource (tests); a null record returns to the resource.
void UseRecord(nlohmann::json record);

}  // namespace InterfaceTexts

}  // namespace game
