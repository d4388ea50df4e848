// The game's own loaders read the shipped content: chapter presets in chapter order, their sheets
// answer every code without an error, the chapter titles are found, the coded scripts load; every
// sound shipped is one the music can play.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/resources.hpp"
#include "engine/log/capture_sink.hpp"
#include "game/core/resource_files.hpp"
#include "game/core/types/chapter_container_preset.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/translation_sheet.hpp"
#include "game/sound/sounds_list.hpp"
#include "ink/story.hpp"

namespace {

const std::filesystem::path kResources = PARLOWEN_RESOURCES_DIR;

TEST(GameLoadsContent, PresetsComeInChapterOrderAndEveryCodeAnswers) {
  auto presets = game::ChapterContainerPreset::LoadAll(kResources);
  ASSERT_GE(presets.size(), 2u);
  EXPECT_EQ(presets[0].ChapterName(), "chapter_01");
  EXPECT_EQ(presets[1].ChapterName(), "chapter_02");

  game::LocalizationManager::SetResourceTextLoader(game::ResourceFiles::LoaderFor(kResources));
  std::vector<std::string> infos;
  for (const auto& preset : presets) infos.push_back(preset.ChapterInfo());
  const auto names = game::ResourceFiles::ReadText(kResources, "Translation/localization_names");
  ASSERT_TRUE(names);

  engine::ScopedLogCapture log;
  game::LocalizationManager::PrepareChapterInfoTranslationFile(infos);
  for (const auto& preset : presets) {
    SCOPED_TRACE(preset.ChapterName());
    EXPECT_FALSE(
        game::LocalizationManager::GetChapterInfoByCode(preset.ChapterName()).value_or("").empty());
    EXPECT_FALSE(game::LocalizationManager::GetChapterInfoByCode(preset.ChapterDescription())
                     .value_or("")
                     .empty());
    EXPECT_NO_THROW(ink::Story story(preset.ChapterTextAsset()));
    EXPECT_FALSE(preset.ChapterVariables().empty());

    game::LocalizationManager::PrepareTranslationFile(preset.LocalizationTextAsset());
    for (const auto* sheet : {&preset.LocalizationTextAsset(), &*names}) {
      for (const auto& row : game::ParseTranslationSheet(*sheet)) {
        EXPECT_FALSE(game::LocalizationManager::GetTextByCode(row.Code).empty()) << row.Code;
      }
    }
  }
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

// A sound plays only as the menu's track or as a track StartSound names; a file that the Sounds
// List lists anywhere else is never heard.
TEST(GameLoadsContent, EverySoundShippedIsATrackTheGameCanPlay) {
  engine::Resources::SetRoot(kResources);
  const game::SoundsListSO list = game::SoundsListSO::Load();
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kResources / "Sounds"))
    if (entry.path().extension() == ".ogg") files.insert("Sounds/" + entry.path().stem().string());
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    const bool menu = list.defAudioClip == file;
    EXPECT_TRUE(menu || list.FindTrack(game::TrackName(file)) == file) << file;
  }
}

}  // namespace
