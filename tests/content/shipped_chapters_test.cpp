// The shipped chapters as the content build leaves them in Resources/: coded, every code resolves,
// every staging command names an authored asset, and every branch plays to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "game/localization/composed_line.hpp"
#include "game/localization/tools/script_texts.hpp"
#include "game/localization/tools/sheet_tools.hpp"
#include "game/localization/translation_sheet.hpp"
#include "ink/hierarchy/printed_hierarchy.hpp"
#include "ink/story.hpp"

namespace {

namespace fs = std::filesystem;
using namespace game::sheets;
using Json = nlohmann::json;

// The build passes the folder in as a macro; the resource paths in the presets and containers are
// relative to it.
const fs::path kResources = PARLOWEN_RESOURCES_DIR;

// Malformed JSON makes parse throw, which ends the running test as a failure.
Json Record(const fs::path& path) { return Json::parse(ReadTextFile(path)); }

// The file a resource path names (the path itself, then with one of these extensions).
bool ResourceExists(const std::string& resourcePath,
                    std::initializer_list<const char*> extensions) {
  if (fs::is_regular_file(kResources / resourcePath)) return true;
  for (auto* extension : extensions) {
    // The extension is appended, not substituted, so a dot already in the resource name does no
    // harm.
    if (fs::is_regular_file(kResources / (resourcePath + extension))) return true;
  }
  return false;
}

// Code and Sheet hold the contents of the files, not their paths. File is the chapter's name,
// which is also the name of its folder under Translation.
struct Chapter {
  std::string File;
  std::string Code;
  std::string Sheet;
  std::vector<std::string> Variables;
};

std::vector<Chapter> ShippedChapters() {
  std::vector<fs::path> presets;
  for (const auto& entry : fs::directory_iterator(kResources / "Chapters"))
    presets.push_back(entry.path());
  // directory_iterator gives no fixed order. The tests that pair a chapter with the one before it
  // take this sorted order as the order of play, so the preset file names must sort that way as
  // text; "10" would come before "2".
  std::sort(presets.begin(), presets.end());
  std::vector<Chapter> chapters;
  for (const auto& path : presets) {
    auto preset = Record(path);
    Chapter chapter;
    // at() throws when a field is missing, so an incomplete preset stops the test instead of
    // giving an empty chapter.
    chapter.File = preset.at("chapterName").get<std::string>();
    chapter.Code =
        ReadTextFile(kResources / (preset.at("chapterTextAsset").get<std::string>() + ".json"));
    chapter.Sheet =
        ReadTextFile(kResources / (preset.at("localizationTextAsset").get<std::string>() + ".txt"));
    std::string variables = ReadTextFile(
        kResources / (preset.at("chapterVariablesTextAsset").get<std::string>() + ".txt"));
    // Splits on line breaks, skips empty lines and takes a last line that has no break. For
    // "a\n\nb" start goes 0, 2, 3 and then 5, which is past the size of 4, and the result is "a"
    // and "b".
    for (size_t start = 0; start <= variables.size();) {
      auto end = std::min(variables.find('\n', start), variables.size());
      if (end > start) chapter.Variables.push_back(variables.substr(start, end - start));
      start = end + 1;
    }
    chapters.push_back(std::move(chapter));
  }
  return chapters;
}

// One names sheet serves all the chapters, unlike the text sheets.
std::string NamesSheet() { return ReadTextFile(kResources / "Translation/localization_names.txt"); }

// Reads the presets itself instead of calling ShippedChapters, so a missing file is reported by
// its field name before anything tries to load it.
TEST(ShippedChapters, EveryPresetNamesFilesThatExist) {
  std::vector<fs::path> presets;
  for (const auto& entry : fs::directory_iterator(kResources / "Chapters"))
    presets.push_back(entry.path());
  // With a single chapter, the comparisons between neighbouring chapters would have nothing to
  // compare and would pass without a check.
  ASSERT_GE(presets.size(), 2u);
  for (const auto& path : presets) {
    SCOPED_TRACE(path.string());
    auto preset = Record(path);
    for (const char* field :
         {"chapterTextAsset", "localizationTextAsset", "localizationNamesTextAsset",
          "chapterVariablesTextAsset", "chapterInfoTextAsset"}) {
      EXPECT_TRUE(ResourceExists(preset.at(field).get<std::string>(), {".json", ".txt"})) << field;
    }
    EXPECT_TRUE(ResourceExists(preset.at("chapterPreviewBg").get<std::string>(), {".svg", ".png"}));
  }
}

TEST(ShippedChapters, EveryTextTheGameLooksUpIsInTheSheets) {
  const std::string names = NamesSheet();
  // Declared outside the loop so that a code repeated in two different chapters is caught, not
  // just one repeated within a chapter.
  std::set<std::string> infoCodes;
  for (const auto& chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter.File);
    for (const auto& problem : CheckCodedChapter(chapter.Code, chapter.Sheet, names))
      ADD_FAILURE() << problem.Message();
    auto info = game::ParseTranslationSheet(ReadTextFile(kResources / "Translation" / chapter.File /
                                                         (chapter.File + "_chapter_info.txt")));
    // One row for the title and one for the description.
    ASSERT_EQ(info.size(), 2u);
    for (const auto& row : info) {
      EXPECT_TRUE(infoCodes.insert(row.Code).second) << "repeated chapter-info code " << row.Code;
      // "translation" is the placeholder that the sheet tools write for an empty title or
      // description.
      EXPECT_NE(row.RuLine, "translation") << "chapter without a title or description";
    }
  }
}

// The authored assets that commands refer to.
struct Assets {
  std::map<std::string, std::map<std::string, std::vector<std::string>>>
      outfits;  // tag -> outfit -> faces
  // These sets hold the tags that commands use, not paths. They are filled by Load together with
  // the outfits.
  std::set<std::string> backgrounds, tracks, cutscenes, endings, chatImages, chatIcons, travels;

  // Checks while it loads: a missing picture or sound is recorded as a failure of the calling
  // test, and loading goes on, so one run lists all such gaps.
  static Assets Load() {
    Assets a;
    const Json container = Record(kResources / "Character System/Characters Container.json");
    for (const auto& entry : container["charactersList"]) {
      auto character = Record(kResources / (entry.get<std::string>() + ".json"));
      auto& outfits = a.outfits[character.at("characterTag").get<std::string>()];
      for (const auto& outfit : character.at("characterOutlooks")) {
        EXPECT_TRUE(ResourceExists(outfit.at("characterBodySprite").get<std::string>(), {".svg"}));
        // A reference into the map, so two entries with the same outfit name would add their faces
        // to one list.
        auto& faces = outfits[outfit.at("characterBodyName").get<std::string>()];
        for (const auto& emotion : outfit.at("characterEmotions")) {
          EXPECT_TRUE(
              ResourceExists(emotion.at("characterEmotionSprite").get<std::string>(), {".svg"}));
          faces.push_back(emotion.at("characterEmotionName").get<std::string>());
        }
      }
    }
    const Json backgrounds = Record(kResources / "Backgrounds/Backgrounds Container.json");
    for (const auto& b : backgrounds["backgroundList"]) {
      EXPECT_TRUE(ResourceExists(b.at("backgroundSprite").get<std::string>(), {".svg"}));
      a.backgrounds.insert(b.at("backgroundTag").get<std::string>());
    }
    const Json sounds = Record(kResources / "Sounds/Sounds List.json");
    for (const auto& t : sounds["soundTrackList"]) {
      EXPECT_TRUE(ResourceExists(t.get<std::string>(), {".ogg"}));
      // A StartSound command gives just the last part of the path, so the folder is dropped before
      // the tag is stored.
      a.tracks.insert(fs::path(t.get<std::string>()).filename().string());
    }
    const Json cutscenes = Record(kResources / "Cutscenes/Cutscenes Container.json");
    for (const auto& c : cutscenes["cutscenesList"]) {
      for (const auto& picture : c.at("pictures"))
        EXPECT_TRUE(ResourceExists(picture.get<std::string>(), {".svg"}));
      a.cutscenes.insert(c.at("cutsceneTag").get<std::string>());
    }
    const Json endings = Record(kResources / "Endings/Endings Container.json");
    for (const auto& e : endings["endingsList"]) {
      a.endings.insert(e.at("endingId").get<std::string>());
    }
    const Json icons = Record(kResources / "ChatImages/ChatIconsContainer.json");
    for (const auto& i : icons["chatIconContainers"]) {
      EXPECT_TRUE(ResourceExists(i.at("memberIconSprite").get<std::string>(), {".svg"}));
      a.chatIcons.insert(i.at("memberIconTag").get<std::string>());
    }
    const Json images = Record(kResources / "ChatImages/ChatImagesContainer.json");
    for (const auto& i : images["chatImagePresetsList"]) {
      EXPECT_TRUE(ResourceExists(i.at("chatImage").get<std::string>(), {".svg"}));
      a.chatImages.insert(i.at("chatImageTag").get<std::string>());
    }
    const Json travels = Record(kResources / "Travel Maps/Travel Maps Container.json");
    for (const auto& t : travels["wholeTravelsList"]) {
      EXPECT_TRUE(ResourceExists(t.at("mapPicture").get<std::string>(), {".svg"}));
      // A route needs a start and a destination, so a list with fewer than two entries is refused.
      EXPECT_GE(t.at("list").size(), 2u);
      a.travels.insert(t.at("travelingTag").get<std::string>());
    }
    return a;
  }
};

TEST(ShippedChapters, EveryStagingCommandNamesAnAuthoredAsset) {
  const Assets assets = Assets::Load();
  for (const auto& chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter.File);
    const bool hasVip = std::count(chapter.Variables.begin(), chapter.Variables.end(), "b_vip") > 0;
    // Goes through the texts of the compiled script without playing it, so commands on every
    // branch are seen, whatever the choices or variables.
    for (const auto& item : ReadScriptTexts(ink::PrintHierarchy(chapter.Code))) {
      auto call = ParseCommand(item.Text);
      // A text may parse as a command without holding a "$"; such texts are left alone. Commands
      // that match none of the names below pass without an asset check.
      if (!call || item.Text.find('$') == std::string::npos) continue;
      SCOPED_TRACE(item.Text);
      if (call->Name == "SetCharacter") {
        auto p = SplitParameters(call->Parameters, 6);
        ASSERT_EQ(p.size(), 6u);
        // An assertion and not an expectation, because the at() below would throw for an unknown
        // tag. It ends the whole test, so later commands stay unchecked until this one is mended.
        ASSERT_TRUE(assets.outfits.count(p[0])) << "unknown character";
        EXPECT_TRUE(p[1] == "1" || p[1] == "2" || p[1] == "3") << "unknown slot";
        const auto& outfits = assets.outfits.at(p[0]);
        // The outfits that this one command can lead to. For mirela's "vipoutfit" there are two,
        // since b_vip may replace it with "notvipoutfit", and the face must exist in both.
        std::vector<std::string> shown{p[3]};
        if (p[0] == "mirela" && p[3] == "vipoutfit") {
          EXPECT_TRUE(hasVip) << "the outfit rule needs b_vip in this chapter";
          shown.push_back("notvipoutfit");
        }
        for (const auto& outfit : shown) {
          ASSERT_TRUE(outfits.count(outfit)) << "unknown outfit " << outfit;
          const auto& faces = outfits.at(outfit);
          EXPECT_TRUE(std::any_of(faces.begin(), faces.end(), [&](const std::string& f) {
            // The face is matched as a part of the authored name, so "smile" also accepts a face
            // called "big_smile". An empty face parameter stands for "neutral".
            return f.find(p[5].empty() ? "neutral" : p[5]) != std::string::npos;
          })) << "unknown face";
        }
      } else if (call->Name == "RemoveCharacter") {
        EXPECT_TRUE(assets.outfits.count(call->Parameters));
      } else if (call->Name == "SetBackground") {
        EXPECT_TRUE(assets.backgrounds.count(call->Parameters));
      } else if (call->Name == "StartSound") {
        auto p = SplitParameters(call->Parameters, 3);
        EXPECT_TRUE(assets.tracks.count(p[0]));
        // Music loops; a sound effect (the tram's bell) plays once.
        EXPECT_TRUE(p[1] == "loop" || p[1] == "once") << p[1];
      } else if (call->Name == "SetCutscene") {
        EXPECT_TRUE(assets.cutscenes.count(SplitParameters(call->Parameters, 2)[0]));
      } else if (call->Name == "SetChat") {
        // The icon is found by the code of the chat title, while a picture message below is
        // checked by its sender's code.
        EXPECT_TRUE(assets.chatIcons.count(ChatTitleCode(call->Parameters)))
            << "no icon for the chat";
      } else if (call->Name == "ChatSendImage") {
        auto p = SplitParameters(call->Parameters, 3);
        EXPECT_TRUE(assets.chatImages.count(p[2])) << "unknown chat picture";
        EXPECT_TRUE(assets.chatIcons.count(p[1])) << "no icon for the sender";
      } else if (call->Name == "SetWalkTimer") {
        EXPECT_TRUE(assets.travels.count(SplitParameters(call->Parameters, 2)[0]))
            << "unknown route";
      } else if (call->Name == "SetEnding") {
        EXPECT_TRUE(assets.endings.count(call->Parameters));
      }
    }
  }
}

TEST(ShippedChapters, EveryChapterDeclaresTheVariablesOfTheOneBefore) {
  auto chapters = ShippedChapters();
  for (size_t k = 1; k < chapters.size(); ++k) {
    for (const auto& name : chapters[k - 1].Variables) {
      // Names without an underscore are not carried from chapter to chapter; the playthrough test
      // below applies the same filter.
      if (name.find('_') == std::string::npos) continue;
      EXPECT_TRUE(std::count(chapters[k].Variables.begin(), chapters[k].Variables.end(), name))
          << chapters[k].File << " does not carry " << name;
    }
  }
}

// Plays every branch of a coded chapter with the game's ink runtime, saving the state before each
// choice and loading it again for the next one; checks every line and choice it meets.
class BranchWalker {
 public:
  // Both sheets go into one set, since a played line may hold a text code from the chapter's sheet
  // and a speaker code from the names sheet.
  BranchWalker(const Chapter& chapter, const std::string& names) {
    for (const auto* sheet : {&chapter.Sheet, &names}) {
      for (const auto& row : game::ParseTranslationSheet(*sheet)) codes.insert(row.Code);
    }
  }

  // What one way through the chapter leaves behind: the tracked variables as text, and the names
  // of the commands met on the way.
  struct Ending {
    std::map<std::string, std::string> variables;
    std::set<std::string> commands;
  };

  std::vector<Ending> Walk(const std::string& code, const std::map<std::string, ink::Value>& seed,
                           const std::vector<std::string>& tracked) {
    ink::Story story(code);
    // The seed is set before the first line is played, so conditions at the very start already see
    // the values of the chapter before.
    for (const auto& [name, value] : seed) story.SetVariable(name, value);
    std::vector<Ending> endings;
    Explore(story, {}, tracked, endings);
    return endings;
  }

 private:
  // The codes a shown text looks up: its marked pieces, or the text itself as one code.
  static std::vector<std::string> CodesIn(const std::string& text) {
    if (!game::composed::HasPieces(text)) return {text};
    std::vector<std::string> pieces;
    // Compose is called for its callback alone: each code it asks for is noted, the empty string
    // is a dummy answer, and the composed text is thrown away.
    game::composed::Compose(text, [&](std::string_view code) {
      pieces.emplace_back(code);
      return std::string();
    });
    return pieces;
  }

  void CheckLine(const std::string& line) {
    // The reader keeps state between lines, so every line has to pass through here in the order of
    // play, commands included.
    auto parts = reader.Read(line);
    EXPECT_TRUE(parts.Problem.empty()) << parts.Problem << ": " << line;
    for (const auto* spans : {&parts.Texts, &parts.Names}) {
      for (const auto& span : *spans) {
        // Offset and Length count within this same line, so it must not be changed between reading
        // and cutting.
        for (const auto& code : CodesIn(line.substr(span.Offset, span.Length))) {
          EXPECT_TRUE(codes.count(code)) << "unresolved line: " << line;
        }
      }
    }
  }

  // A choice is either a bare code or a $SetChoice(tag, code)$ command, where the code follows the
  // first comma.
  void CheckChoice(const std::string& text) {
    std::string code = text;
    if (auto call = ParseCommand(text); call && text.find('$') != std::string::npos) {
      EXPECT_EQ(call->Name, "SetChoice") << text;
      auto comma = call->Parameters.find(',');
      ASSERT_NE(comma, std::string::npos) << text;
      code = call->Parameters.substr(comma + 1);
    }
    // Trims blanks on both sides, so " ch_3 " becomes "ch_3". For a text of blanks alone the first
    // erase removes everything, and the second gets npos + 1, which is 0, and is harmless.
    code.erase(0, code.find_first_not_of(' '));
    code.erase(code.find_last_not_of(' ') + 1);
    for (const auto& piece : CodesIn(code))
      EXPECT_TRUE(codes.count(piece)) << "unresolved choice: " << text;
  }

  // Plays to the next choice, then calls itself once for each option. The commands are passed by
  // value, so each branch adds to its own copy, while endings is shared and gathers the results of
  // all branches.
  void Explore(ink::Story& story, std::set<std::string> commands,
               const std::vector<std::string>& tracked, std::vector<Ending>& endings) {
    while (story.CanContinue()) {
      std::string line = story.Continue();
      while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
      if (auto call = ParseCommand(line); call && line.find('$') != std::string::npos)
        commands.insert(call->Name);
      CheckLine(line);
    }
    // A copy, because the story moves on inside the loop below while the list is still being read.
    const auto choices = story.CurrentChoices();
    if (choices.empty()) {
      Ending ending{{}, commands};
      for (const auto& name : tracked) ending.variables[name] = story.GetVariable(name).ToString();
      endings.push_back(std::move(ending));
      return;
    }
    // Counts the choice points of the whole walk, not the depth. A story that loops back to an
    // earlier choice would otherwise recurse without end.
    ASSERT_LT(++steps, 100000) << "the chapter does not end";
    const std::string state = story.StateToJson();
    // The reader must go back together with the story; otherwise the next branch would be read
    // with what the previous one left in it.
    const LineReader saved = reader;
    for (const auto& choice : choices) {
      CheckChoice(choice.Text);
      // Loaded for each choice, since the branch explored before has played the story to its end.
      story.LoadStateJson(state);
      reader = saved;
      story.ChooseChoiceIndex(choice.Index);
      Explore(story, commands, tracked, endings);
    }
  }

  std::set<std::string> codes;
  LineReader reader;
  int steps = 0;
};

// The end states of a chapter multiply from chapter to chapter, so the next chapter is played from
// a few of them that between them hold every value each variable ended with (a greedy cover).
std::vector<std::map<std::string, std::string>> CoveringSeeds(
    const std::set<std::map<std::string, std::string>>& states) {
  std::set<std::pair<std::string, std::string>> uncovered;
  // Collects each pair of a variable and its value once, however many states share it.
  for (const auto& state : states) uncovered.insert(state.begin(), state.end());
  std::vector<std::map<std::string, std::string>> seeds;
  while (!uncovered.empty()) {
    const std::map<std::string, std::string>* best = nullptr;
    size_t bestCount = 0;
    for (const auto& state : states) {
      size_t count = std::count_if(state.begin(), state.end(),
                                   [&](const auto& pair) { return uncovered.count(pair) > 0; });
      // The strict comparison keeps the first of equal states, so the choice is the same on every
      // run. With a and b each 1 or 2 in all four combinations, the first round takes (1, 1) and
      // the second (2, 2): two seeds instead of four.
      if (count > bestCount) {
        best = &state;
        bestCount = count;
      }
    }
    // best is never null here: an uncovered pair comes from one of the states, so some state
    // counts at least 1. Each round therefore removes a pair, and the loop ends.
    for (const auto& pair : *best) uncovered.erase(pair);
    seeds.push_back(*best);
  }
  // The first chapter starts from no values at all, and without this empty seed it would not be
  // played.
  if (seeds.empty()) seeds.emplace_back();
  return seeds;
}

// End states are kept as text, so the type is recovered from the name: "b_" gives a boolean, "i_"
// an integer, anything else a string. "b_" is tested first, and either may stand anywhere in the
// name.
ink::Value ParsedValue(const std::string& name, const std::string& text) {
  if (name.find("b_") != std::string::npos) return ink::Value(text == "true" || text == "True");
  if (name.find("i_") != std::string::npos) return ink::Value(std::stoi(text));
  return ink::Value(text);
}

TEST(ShippedChapters, EveryBranchPlaysToItsEndWithTheValuesOfThePreviousChapter) {
  auto chapters = ShippedChapters();
  ASSERT_FALSE(chapters.empty());
  const std::string names = NamesSheet();
  // The end states of the chapter before, as the game seeds them into the next one.
  std::set<std::map<std::string, std::string>> seeds{{}};
  for (size_t k = 0; k < chapters.size(); ++k) {
    const auto& chapter = chapters[k];
    SCOPED_TRACE(chapter.File);
    std::vector<std::string> tracked;
    for (const auto& name : chapter.Variables) {
      if (name.find('_') != std::string::npos) tracked.push_back(name);
    }
    // A set, so branches that end with the same values count as one state for the next chapter.
    std::set<std::map<std::string, std::string>> next;
    for (const auto& seed : CoveringSeeds(seeds)) {
      std::map<std::string, ink::Value> values;
      for (const auto& [name, value] : seed) {
        // Values that this chapter does not track are dropped and not set on the story.
        if (std::count(tracked.begin(), tracked.end(), name))
          values[name] = ParsedValue(name, value);
      }
      // A new walker for each seed starts with a fresh reader and a step count of zero.
      BranchWalker walker(chapter, names);
      std::vector<BranchWalker::Ending> endings;
      try {
        endings = walker.Walk(chapter.Code, values, tracked);
      } catch (const ink::StoryError& error) {
        // Turns a runtime error of the story into a failure that carries the chapter's name from
        // the trace.
        FAIL() << error.what();
      }
      ASSERT_FALSE(endings.empty());
      for (const auto& ending : endings) {
        next.insert(ending.variables);
        if (k + 1 == chapters.size()) {
          EXPECT_TRUE(ending.commands.count("SetEnding")) << "the last chapter ends in an ending";
        }
        if (k == 0) {
          EXPECT_TRUE(ending.commands.count("SetCutscene"))
              << "every way through shows the cutscene";
        }
      }
    }
    // With a single end state the next chapter would be played from one seed, and the carrying
    // over of choices would go untested. The last chapter is exempt because nothing follows it.
    if (k + 1 < chapters.size()) {
      EXPECT_GT(next.size(), 1u) << "the choices leave no trace in the story variables";
    }
    seeds = std::move(next);
  }
}

}  // namespace
