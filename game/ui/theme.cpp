#include "game/ui/theme.hpp"

#include <nlohmann/json.hpp>

#include "engine/log/log.hpp"
#include "game/core/resource_files.hpp"
#include "game/ui/theme_defaults.hpp"

namespace game {
namespace {

// Works entry by entry: a section or value of the wrong type is skipped and what the theme held
// stays. A record with only a "body" font size leaves "title" at its default 64. Names unknown to
// the defaults are added. Only a bad colour is logged.
void Merge(Theme& theme, const nlohmann::json& record) {
  if (auto font = record.find("font"); font != record.end() && font->is_string())
    theme.font = font->get<std::string>();
  if (auto sizes = record.find("fontSizes"); sizes != record.end() && sizes->is_object()) {
    for (const auto& [name, value] : sizes->items())
      if (value.is_number()) theme.fontSizes[name] = value.get<float>();
  }
  if (auto sizes = record.find("sizes"); sizes != record.end() && sizes->is_object()) {
    for (const auto& [name, value] : sizes->items())
      if (value.is_number()) theme.sizes[name] = value.get<float>();
  }
  if (auto colours = record.find("colours"); colours != record.end() && colours->is_object()) {
    for (const auto& [name, value] : colours->items()) {
      const auto colour =
          value.is_string() ? engine::Color::FromHex(value.get<std::string>()) : std::nullopt;
      if (colour)
        theme.colours[name] = *colour;
      else
        engine::Log::Error("Theme: the colour " + name +
                           " is not #RRGGBB or #RRGGBBAA; the default stays");
    }
  }
  if (auto icons = record.find("icons"); icons != record.end() && icons->is_object()) {
    for (const auto& [name, value] : icons->items())
      if (value.is_string()) theme.icons[name] = value.get<std::string>();
  }
}

}  // namespace

engine::Color Theme::Colour(std::string_view name) const {
  if (auto found = colours.find(name); found != colours.end()) return found->second;
  engine::Log::Error("Theme: there is no colour " + std::string(name));
  // Each lookup that misses logs again, so a caller asking every frame would fill the log.
  return {1.0f, 0.0f, 1.0f, 1.0f};
}

float Theme::FontSize(std::string_view name) const {
  if (auto found = fontSizes.find(name); found != fontSizes.end()) return found->second;
  engine::Log::Error("Theme: there is no font size " + std::string(name));
  return 40.0f;
}

float Theme::Size(std::string_view name) const {
  if (auto found = sizes.find(name); found != sizes.end()) return found->second;
  engine::Log::Error("Theme: there is no size " + std::string(name));
  return 0.0f;
}

// Unlike the other lookups a miss is not logged; UiBuilder takes the empty path to mean there is
// no picture.
std::string Theme::Icon(std::string_view name) const {
  if (auto found = icons.find(name); found != icons.end()) return found->second;
  return {};
}

Theme Theme::Defaults() {
  Theme theme;
  // Nothing here catches a parse error, so malformed built-in JSON would throw out of Defaults and
  // of Load.
  Merge(theme, nlohmann::json::parse(ThemeDefaultsJson()));
  return theme;
}

Theme Theme::Load(const std::string& resourcesRoot) {
  Theme theme = Defaults();
  const std::optional<std::string> text = ResourceFiles::ReadText(resourcesRoot, ResourcePath);
  if (!text) {
    engine::Log::Error(std::string("Theme: there is no theme record at Resources/") + ResourcePath +
                       "; the default look is used");
    return theme;
  }
  try {
    // The whole text is parsed before Merge touches the theme, so a syntax error leaves the
    // defaults complete.
    Merge(theme, nlohmann::json::parse(*text));
  } catch (const nlohmann::json::exception& error) {
    engine::Log::Error(engine::LogCategory::Content,
                       std::string("Theme: the theme record cannot be read (") + error.what() +
                           "); the default look is used");
  }
  return theme;
}

}  // namespace game
