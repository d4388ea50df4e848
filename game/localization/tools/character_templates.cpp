/*
 * Reads the .json files lying directly in a folder into character templates. One unreadable record
 * ends the whole read with an error.
 */
#include "game/localization/tools/character_templates.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game::sheets {

std::vector<CharacterTemplate> ReadCharacterTemplates(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> records;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      records.push_back(entry.path());
  }
  // A folder that cannot be opened gives an empty loop; without this test it would pass for a
  // folder without records.
  if (error) throw SheetToolError("cannot list the character records in " + folder.string());
  // Directory order is unspecified; sorting keeps the result the same everywhere.
  std::sort(records.begin(), records.end());
  std::vector<CharacterTemplate> templates;
  for (const auto& path : records) {
    try {
      auto record = nlohmann::json::parse(ReadTextFile(path));
      // The tag is required, while a missing name becomes empty.
      templates.push_back({record.at("characterTag").get<std::string>(),
                           record.value("characterName", std::string())});
    } catch (const nlohmann::json::exception& e) {
      throw SheetToolError(path.string() + ": not a character record: " + e.what());
    }
  }
  return templates;
}

}  // namespace game::sheets
