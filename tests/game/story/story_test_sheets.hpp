#pragma once

#include <optional>
#include <string>

#include "game/localization/localization_manager.hpp"

namespace game::testing {

// A small chapter sheet and names sheet for the parser's cases.
inline void LoadParserSheets() {
  LocalizationManager::SetResourceTextLoader(
      [](const std::string& path) -> std::optional<std::string> {
        // The .ink places beside the sheet: one command line has one.
        if (path == "Translation/c/c_source_lines") {
          return std::string(
              "$Dance(now)$\tc.ink:4\n$StartSound(nocturne, loop, 100)$\tc.ink:7\n"
              "$SetSystem(warnigns, c_plain)$\tc.ink:9\n$SetEnding(ending_moon)$\tc.ink:12\n"
              "$SetChoice(abonament_vipp, c_plain)$\tc.ink:15\n");
        }
        if (path != "Translation/localization_names") return std::nullopt;
        return std::string("mirela\tМирела\nanna\tАнна\n");
      });
  LocalizationManager::PrepareTranslationFile(
      "Line Code\tRU\tENG\n"
      "c_plain\tПросто\ttranslation\n"
      "c_12\tНу: да\ttranslation\n"
      "c_time\tВремя: 12:30\ttranslation\n"
      "c_italic\t<:i>x</i>\ttranslation\n"
      "c_open\ta <: b\ttranslation\n"
      "c_post\tМой пост\ttranslation\n");
}

}  // namespace game::testing
