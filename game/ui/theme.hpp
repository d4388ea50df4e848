#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/color.hpp"

namespace game {

// Colours, the font, font sizes, layout sizes and icons of the interface. Read from the content's
// theme record
// ("Settings/Theme") over the game's own defaults (theme_defaults.cpp), which also hold the keys
// the record does not carry yet.
struct Theme {
  static constexpr const char* ResourcePath = "Settings/Theme";

  std::string font;
  std::map<std::string, float, std::less<>> fontSizes;
  // Sizes the screens share on the reference canvas, so one change moves them all together.
  std::map<std::string, float, std::less<>> sizes;
  std::map<std::string, engine::Color, std::less<>> colours;
  std::map<std::string, std::string, std::less<>> icons;

  // A named colour; magenta (and one logged error) for a name neither the record nor the
  // defaults know, so a missing key shows at once.
  engine::Color Colour(std::string_view name) const;
  float FontSize(std::string_view name) const;
  // A named layout size; 0 (and one logged error) for a name neither the record nor the
  // defaults know.
  float Size(std::string_view name) const;
  // Resource path of a named icon; empty when unknown.
  std::string Icon(std::string_view name) const;

  // The defaults with the record of `resourcesRoot` laid over them. A missing or damaged record
  // is reported once and the defaults stay.
  static Theme Load(const std::string& resourcesRoot);
  static Theme Defaults();
};

}  // namespace game
