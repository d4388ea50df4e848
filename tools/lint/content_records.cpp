/*
 * Gathers the names that chapter commands may use from the JSON records under Resources/,
 * names.txt and chapters.cmake into one ContentRecords. ReadContentRecords drives it: ReadRecord
 * loads each JSON file, and Tags reduces the simple lists to their tag strings. A file that can't
 * be opened or parsed adds a finding and leaves its part empty, and reading goes on with the next.
 * ReadCampaignOrder takes no findings list and reports failure as nullopt, which
 * ReadContentRecords turns into a finding.
 */
#include "tools/lint/content_records.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "game/localization/tools/strict_inputs.hpp"

namespace tools::lint {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Keeps the folder prefix as the caller gave it, with forward slashes on every platform: "content"
// and "content/names.txt" give "content/names.txt".
std::string DisplayPath(const fs::path& content, const fs::path& path) {
  return (content / fs::relative(path, content)).generic_string();
}

// A record file of Resources/, parsed; nullopt (and a finding) when it is missing or not JSON.
std::optional<Json> ReadRecord(const fs::path& content, const std::string& resource, std::vector<Finding>& findings) {
  const fs::path path = content / "Resources" / (resource + ".json");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Line and column 0 mean the finding has no place inside the file; a parse failure below
    // points at 1:1 instead.
    findings.push_back({DisplayPath(content, path), 0, 0, Severity::Error, "the record " + resource + " is missing"});
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return Json::parse(text.str());
  } catch (const Json::exception& e) {
    findings.push_back({DisplayPath(content, path), 1, 1, Severity::Error, std::string("not JSON: ") + e.what()});
    return std::nullopt;
  }
}

// The string field `field` of every object of the array `list` of a record.
std::vector<std::string> Tags(const std::optional<Json>& record, const char* list, const char* field) {
  std::vector<std::string> tags;
  // An absent record already has its finding from ReadRecord, so it just yields no tags. The
  // contains test must come before [], which on a const object requires the key to exist.
  if (!record || !record->contains(list) || !(*record)[list].is_array()) return tags;
  for (const auto& entry : (*record)[list]) {
    if (entry.is_object() && entry.contains(field) && entry[field].is_string()) tags.push_back(entry[field].get<std::string>());
  }
  return tags;
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string is kept:
// "a/b/rain" and "rain" both give "rain".
std::string LastPathPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

ContentRecords ReadContentRecords(const fs::path& content, std::vector<Finding>& findings) {
  ContentRecords records;
  if (auto container = ReadRecord(content, "Character System/Characters Container", findings)) {
    for (const auto& path : container->value("charactersList", Json::array())) {
      if (!path.is_string()) continue;
      // Each entry is a path under Resources/ without its extension, since ReadRecord adds both.
      auto record = ReadRecord(content, path.get<std::string>(), findings);
      if (!record || !record->is_object()) continue;
      // An absent key becomes an empty string, so the character still takes its place in the
      // lookup order.
      CharacterRecord character{record->value("characterTag", ""), record->value("characterName", ""), {}};
      for (const auto& body : record->value("characterOutlooks", Json::array())) {
        OutfitRecord outfit{body.value("characterBodyName", ""), {}};
        for (const auto& face : body.value("characterEmotions", Json::array())) outfit.Faces.push_back(face.value("characterEmotionName", ""));
        character.Outfits.push_back(std::move(outfit));
      }
      records.Characters.push_back(std::move(character));
    }
  }
  records.Slots = Tags(ReadRecord(content, "Character System/Character Stage", findings), "characterSlots", "pointTag");
  records.Backgrounds = Tags(ReadRecord(content, "Backgrounds/Backgrounds Container", findings), "backgroundList", "backgroundTag");
  records.ChatPictures = Tags(ReadRecord(content, "ChatImages/ChatImagesContainer", findings), "chatImagePresetsList", "chatImageTag");
  records.Routes = Tags(ReadRecord(content, "Travel Maps/Travel Maps Container", findings), "wholeTravelsList", "travelingTag");
  records.Cutscenes = Tags(ReadRecord(content, "Cutscenes/Cutscenes Container", findings), "cutscenesList", "cutsceneTag");
  records.Endings = Tags(ReadRecord(content, "Endings/Endings Container", findings), "endingsList", "endingId");
  if (auto sounds = ReadRecord(content, "Sounds/Sounds List", findings)) {
    for (const auto& track : sounds->value("soundTrackList", Json::array())) {
      if (track.is_string()) records.Sounds.insert(LastPathPart(track.get<std::string>()));
    }
  }

  const fs::path names = content / "names.txt";
  try {
    for (const auto& row : game::sheets::ReadTableFile(names, game::sheets::NamesTableShape())) {
      // Cells[0] is the code and Cells[1] the name. If a name repeats, the later row's code
      // replaces the earlier one here, while Codes keeps both.
      records.NameCodes[row.Cells[1]] = row.Cells[0];
      records.Codes.insert(row.Cells[0]);
    }
  } catch (const game::sheets::InputError& e) {
    // "file:line: reason" from the table reader.
    std::string message = e.what();
    findings.push_back({DisplayPath(content, names), 0, 0, Severity::Error, message});
  }

  const fs::path order = content / "chapters" / "chapters.cmake";
  if (auto chapters = ReadCampaignOrder(content)) {
    records.Chapters = std::move(*chapters);
  } else {
    findings.push_back({DisplayPath(content, order), 0, 0, Severity::Error,
                        "no set(PARLOWEN_CHAPTERS ...) gives the chapters in campaign order"});
  }
  return records;
}

std::optional<std::vector<std::string>> ReadCampaignOrder(const fs::path& content) {
  // set(PARLOWEN_CHAPTERS a b c) in chapters/chapters.cmake.
  std::ifstream in(content / "chapters" / "chapters.cmake");
  std::ostringstream text;
  text << in.rdbuf();
  std::smatch match;
  const std::string cmake = text.str();
  // The capture runs to the first ")" and may span lines. The \s+ after the variable keeps a
  // longer name such as PARLOWEN_CHAPTERS_OLD from matching.
  static const std::regex chapters(R"(set\(\s*PARLOWEN_CHAPTERS\s+([^)]*)\))");
  // A file that can't be opened leaves the text empty and ends here too. A set( ) with only
  // whitespace after the variable does match, and gives an empty list rather than nullopt.
  if (!std::regex_search(cmake, match, chapters)) return std::nullopt;
  std::vector<std::string> names;
  std::istringstream list(match[1].str());
  for (std::string name; list >> name;) names.push_back(name);
  return names;
}

}  // namespace tools::lint
