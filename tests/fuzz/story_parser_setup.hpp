#pragma once

#include <optional>
#include <string>

#include "engine/log/log.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/story/story_lines_parser.hpp"

namespace fuzz {

// A chapter sheet and names sheet with codes the seed lines use, loaded once; the log kept quiet.
inline void PrepareParserOnce() {
  static const bool prepared = [] {
    engine::Log::SetStandardErrorFallback(false);
    game::LocalizationManager::SetResourceTextLoader(
        [](const std::string& path) -> std::optional<std::string> {
          if (path != "Translation/localization_names") return std::nullopt;
          return std::string("mirela\tМирела\nanna\tАнна\nnarrator\tРассказчик\n");
        });
    game::LocalizationManager::PrepareTranslationFile(
        "Line Code\tRU\tENG\n"
        "c_plain\tПросто\ttranslation\n"
        "c_colon\tНу: да\ttranslation\n"
        "c_time\tВремя: 12:30\ttranslation\n"
        "c_italic\t<:i>x</i>\ttranslation\n"
        "c_command\t$SetBackground(park)$\ttranslation\n"
        "c_post\tМой пост\ttranslation\n");
    return true;
  }();
  (void)prepared;
}

// Every input starts from a fresh parser in the in-person scene.
inline void ResetParser() {
  PrepareParserOnce();
  game::StoryLinesParser::ResetBlocks();
  game::ChapterSystem::SetCurrentStoryMode(game::StoryMode::InPerson);
  game::MessengerSystem::SetCurrentActiveChatTag(std::nullopt);
}

}  // namespace fuzz
