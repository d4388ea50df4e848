#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/lint/findings.hpp"

// The authored records a chapter's commands name, read from a folder laid out like content/.
namespace tools::lint {

struct OutfitRecord {
  std::string Name;
  std::vector<std::string> Faces;
};

struct CharacterRecord {
  std::string Tag;
  std::string Name;
  std::vector<OutfitRecord> Outfits;
};

struct ContentRecords {
  std::vector<CharacterRecord> Characters;  // in lookup order
  std::vector<std::string> Slots, Backgrounds, ChatPictures, Routes, Cutscenes, Endings;
  std::set<std::string> Sounds;             // track names (StartSound plays no other)
  std::map<std::string, std::string> NameCodes;  // names.txt: Russian name -> code
  std::set<std::string> Codes;                   // names.txt codes (speakers and chat titles)
  // Chapters in campaign order (chapters/chapters.cmake) and their sources.
  std::vector<std::string> Chapters;
};

// Reads every record; a record that is missing or not what it should be becomes a finding.
ContentRecords ReadContentRecords(const std::filesystem::path& content, std::vector<Finding>& findings);

// The chapters in campaign order (set(PARLOWEN_CHAPTERS ...) in chapters/chapters.cmake); nullopt
// when the file gives none.
std::optional<std::vector<std::string>> ReadCampaignOrder(const std::filesystem::path& content);

}  // namespace tools::lint
