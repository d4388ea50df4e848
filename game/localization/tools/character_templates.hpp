#pragma once

#include <filesystem>
#include <vector>

#include "game/localization/tools/sheet_tools.hpp"

namespace game::sheets {

// The character templates of a folder of character records (*.json with "characterTag" and
// "characterName"), in file-name order. Throws SheetToolError for a record it cannot read.
std::vector<CharacterTemplate> ReadCharacterTemplates(const std::filesystem::path& folder);

}  // namespace game::sheets
