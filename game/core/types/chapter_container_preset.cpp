/*
 * Builds chapter presets from JSON records and the text assets they name. LoadAll lists the
 * chapter folder, reports gaps in the numbering and hands each record to Parse, which validates
 * the fields before it reads the texts into a shared constant block. LoadVariables splits that
 * block's variables text into lines, and FromTexts makes a preset with no files at all. A bad
 * record is logged and left out, while a missing text asset is logged and read as empty.
 */
#include "game/core/types/chapter_container_preset.hpp"

#include <nlohmann/json.hpp>

#include "engine/log/log.hpp"

namespace game {
namespace {

constexpr std::string_view ChaptersFolder = "Chapters";

// A text field of the record: absent or null reads as empty, any other non-string is an error.
bool ReadField(const nlohmann::json& record, const char* name, std::string& field,
               std::string& problem) {
  auto found = record.find(name);
  // The field keeps the value it had, which for a new preset is empty; Parse tests the required
  // fields afterwards.
  if (found == record.end() || found->is_null()) return true;
  if (!found->is_string()) {
    problem = std::string("field \"") + name + "\" is not a text";
    return false;
  }
  field = found->get<std::string>();
  return true;
}

std::string ReadAsset(std::string_view assetName, const char* field, const std::string& path,
                      const ResourceTextLoader& loadText) {
  // An empty path means the record names no such asset, which is not an error.
  if (path.empty()) return {};
  // An empty loader counts as one that finds nothing, since calling it would throw.
  std::optional<std::string> text = loadText ? loadText(path) : std::nullopt;
  if (!text) {
    engine::Log::Error("Chapter preset " + std::string(assetName) + ": " + field + " \"" + path +
                       "\" is missing");
    return {};
  }
  return std::move(*text);
}

// A name ending in a number ("Chapters/chapter_07"): what comes before it, its value and digits.
struct NumberedName {
  // Views the characters of the name that was split, so that name must outlive this struct.
  std::string_view stem;
  int number = 0;
  // Kept to tell differently padded runs apart: "chapter_07" has 2 digits and "chapter_007" has 3.
  size_t digits = 0;
};

std::optional<NumberedName> SplitTrailingNumber(std::string_view name) {
  size_t start = name.size();
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  const size_t digits = name.size() - start;
  // Six digits limit the number to 999999, which fits an int. Names with no digits or with more
  // take no part in the search for gaps.
  if (digits == 0 || digits > 6) return std::nullopt;
  int number = 0;
  // For "07" the value goes from 0 to 0 * 10 + 7 = 7, while the digit count stays 2.
  for (char c : name.substr(start)) number = number * 10 + (c - '0');
  return NumberedName{name.substr(0, start), number, digits};
}

// The names a numbered run skips before `name`: from 1 (or after `previous`, in the same run)
// up to the number before `name`'s.
std::vector<std::string> SkippedNames(const std::string* previous, std::string_view name) {
  const std::optional<NumberedName> at = SplitTrailingNumber(name);
  if (!at) return {};
  // With no previous name the run is expected to start at 1, so a first "chapter_03" reports
  // "chapter_01" and "chapter_02".
  int from = 1;
  if (previous) {
    const std::optional<NumberedName> before = SplitTrailingNumber(*previous);
    // A change of stem or digit count begins another run and reports nothing, as between
    // "chapter_9" and "chapter_10".
    if (!before || before->stem != at->stem || before->digits != at->digits) return {};
    from = before->number + 1;
  }
  std::vector<std::string> names;
  // After "chapter_02", the name "chapter_05" yields 3 and 4; adjacent numbers yield nothing.
  for (int n = from; n < at->number; ++n) {
    std::string digits = std::to_string(n);
    // Pads to the width of the run, so 3 becomes "03" when the names have two digits.
    if (digits.size() < at->digits) digits.insert(0, at->digits - digits.size(), '0');
    names.push_back(std::string(at->stem) + digits);
  }
  return names;
}

}  // namespace

std::optional<ChapterContainerPreset> ChapterContainerPreset::Parse(
    std::string_view assetName, std::string_view json, const ResourceTextLoader& loadText) {
  // Logs the problem and yields nullopt, so each refusal below is a single return statement.
  const auto fail = [&](const std::string& problem) {
    engine::Log::Error(engine::LogCategory::Content,
                       "Chapter preset " + std::string(assetName) + " cannot be read: " + problem);
    return std::nullopt;
  };
  // The last argument turns exceptions off, so a syntax error gives a discarded value, tested
  // next.
  nlohmann::json record = nlohmann::json::parse(json, nullptr, false);
  if (record.is_discarded()) return fail("it is not valid JSON");
  if (!record.is_object()) return fail("it is not a JSON object");

  ChapterContainerPreset preset;
  preset.assetName = assetName;
  std::string problem;
  AssetPaths& paths = preset.paths;
  // The chain stops at the first field of the wrong type, so the problem text describes that one.
  if (!ReadField(record, "chapterName", preset.chapterName, problem) ||
      !ReadField(record, "chapterDescription", preset.chapterDescription, problem) ||
      !ReadField(record, "chapterPreviewBg", paths.ChapterPreviewBg, problem) ||
      !ReadField(record, "chapterTextAsset", paths.ChapterTextAsset, problem) ||
      !ReadField(record, "localizationTextAsset", paths.LocalizationTextAsset, problem) ||
      !ReadField(record, "localizationNamesTextAsset", paths.LocalizationNamesTextAsset, problem) ||
      !ReadField(record, "chapterVariablesTextAsset", paths.ChapterVariablesTextAsset, problem) ||
      !ReadField(record, "chapterInfoTextAsset", paths.ChapterInfoTextAsset, problem))
    return fail(problem);
  // ReadField accepts absent fields, so the two required ones are tested here, and an empty text
  // counts as missing.
  if (preset.chapterName.empty()) return fail("field \"chapterName\" is missing");
  if (paths.ChapterTextAsset.empty()) return fail("field \"chapterTextAsset\" is missing");
  // This list is optional: a value that is not an array is ignored, and entries that are not texts
  // are dropped.
  if (auto found = record.find("loadedVariables"); found != record.end() && found->is_array()) {
    for (const nlohmann::json& name : *found)
      if (name.is_string()) preset.loadedVariables.push_back(name.get<std::string>());
  }

  // The assets are read only once the record has passed, so a refused record logs no missing
  // assets as well.
  Texts texts;
  texts.chapterText = ReadAsset(assetName, "chapterTextAsset", paths.ChapterTextAsset, loadText);
  texts.localizationText =
      ReadAsset(assetName, "localizationTextAsset", paths.LocalizationTextAsset, loadText);
  texts.localizationNamesText = ReadAsset(assetName, "localizationNamesTextAsset",
                                          paths.LocalizationNamesTextAsset, loadText);
  texts.chapterVariablesText =
      ReadAsset(assetName, "chapterVariablesTextAsset", paths.ChapterVariablesTextAsset, loadText);
  texts.chapterInfoText =
      ReadAsset(assetName, "chapterInfoTextAsset", paths.ChapterInfoTextAsset, loadText);
  // Copies of the preset share this one block instead of duplicating the chapter's texts, and it
  // is const so that no copy can alter another's.
  preset.texts = std::make_shared<const Texts>(std::move(texts));
  return preset;
}

std::vector<ChapterContainerPreset> ChapterContainerPreset::LoadAll(
    const std::filesystem::path& resourcesRoot) {
  std::vector<ChapterContainerPreset> presets;
  const ResourceTextLoader loadText = ResourceFiles::LoaderFor(resourcesRoot);
  const std::vector<std::string> names =
      ResourceFiles::ListFolder(resourcesRoot, ChaptersFolder, ".json");
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& assetName = names[i];
    // Gaps are measured against the previous listed file even if that one failed to parse, so a
    // broken record is not also reported as missing.
    for (const std::string& skipped : SkippedNames(i > 0 ? &names[i - 1] : nullptr, assetName)) {
      engine::Log::Error("Chapter preset " + skipped + " is missing (Resources/" + skipped +
                         ".json): the chapters after it move up one place");
    }
    // With the extension given, the first name ReadText tries is the listed file itself and not a
    // file of the same name without an extension.
    std::optional<std::string> json = ResourceFiles::ReadText(resourcesRoot, assetName + ".json");
    if (!json) {
      engine::Log::Error(engine::LogCategory::Content,
                         "Chapter preset " + assetName + " cannot be read");
      continue;
    }
    // Refused records leave no hole, so an index here is not the file's number: if the second of
    // three fails, the third lands at index 1.
    if (auto preset = Parse(assetName, *json, loadText)) presets.push_back(std::move(*preset));
  }
  return presets;
}

// Replaces the names taken from the record. The text block must be set, as Parse and FromTexts
// leave it.
void ChapterContainerPreset::LoadVariables() {
  loadedVariables.clear();
  const std::string& text = texts->chapterVariablesText;
  size_t start = 0;
  // The text after the last line break is also added, so "a\nb\n" gives "a", "b" and an empty
  // entry, and an empty text gives one empty entry.
  while (true) {
    const size_t end = text.find('\n', start);
    loadedVariables.push_back(
        text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// The variables text is stored but not split, so loadedVariables stays unfilled until
// LoadVariables is called.
ChapterContainerPreset ChapterContainerPreset::FromTexts(std::string chapterName,
                                                         std::string chapterText,
                                                         std::string variablesText,
                                                         std::string localizationText,
                                                         std::string chapterInfoText) {
  ChapterContainerPreset preset;
  // Built before the next line moves chapterName away.
  preset.assetName = "Chapters/" + chapterName;
  preset.chapterName = std::move(chapterName);
  Texts texts;
  texts.chapterText = std::move(chapterText);
  texts.chapterVariablesText = std::move(variablesText);
  texts.localizationText = std::move(localizationText);
  texts.chapterInfoText = std::move(chapterInfoText);
  preset.texts = std::make_shared<const Texts>(std::move(texts));
  return preset;
}

bool ChapterContainerPreset::operator==(const ChapterContainerPreset& other) const {
  const auto sameTexts = [&] {
    // Copies usually share the block, which settles the comparison without reading the texts. Past
    // this test both pointers are dereferenced.
    if (texts == other.texts) return true;
    return texts->chapterText == other.texts->chapterText &&
           texts->localizationText == other.texts->localizationText &&
           texts->localizationNamesText == other.texts->localizationNamesText &&
           texts->chapterVariablesText == other.texts->chapterVariablesText &&
           texts->chapterInfoText == other.texts->chapterInfoText;
  };
  // The texts come last, so their contents are compared only when everything else is equal.
  return assetName == other.assetName && chapterName == other.chapterName &&
         chapterDescription == other.chapterDescription && paths == other.paths &&
         loadedVariables == other.loadedVariables && sameTexts();
}

}  // namespace game
