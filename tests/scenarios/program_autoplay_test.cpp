// The game's program run as a user runs it: `parlowen --headless --autoplay` over a data folder,
// its transcript read back from standard output.
#ifdef PARLOWEN_GAME_PROGRAM

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>

#include "tests/scenarios/game_world.hpp"

namespace game::scenarios {
namespace {

struct ProgramRun {
  int exitCode = -1;
  std::vector<nlohmann::json> events;
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    for (const auto& event : events)
      if (event.value("event", "") == "line") lines.push_back(event);
    return lines;
  }
  std::string EndReason() const {
    return !events.empty() && events.back().value("event", "") == "end"
               ? events.back().value("reason", "")
               : "";
  }
};

// Arguments are fixed words of the test and folders it made: nothing from outside reaches the
// shell.
ProgramRun RunProgram(const std::filesystem::path& data, const std::string& options) {
  std::filesystem::create_directories(data);
  const std::string command = std::string("'") + PARLOWEN_GAME_PROGRAM +
                              "' --headless --autoplay " + options + " --data-dir '" +
                              data.string() + "' --resources '" + DemoResources().string() +
                              "' 2>'" + (data / "progress.txt").string() + "'";
  ProgramRun run;
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return run;
  std::string text;
  char buffer[4096];
  while (size_t read = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, read);
  const int status = ::pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) run.events.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The campaign as the content gives it: its chapters in order (chapters/chapters.cmake) and the
// ending ids its last chapter's script can show, so that the tests follow the content's own end.
struct Campaign {
  std::vector<std::string> Chapters;
  std::set<std::string> LastEndings;
};

Campaign CampaignOfTheContent() {
  Campaign campaign;
  const std::string order =
      FileText(std::string(PARLOWEN_CONTENT_DIR) + "/chapters/chapters.cmake");
  std::smatch match;
  if (std::regex_search(order, match, std::regex(R"(set\(\s*PARLOWEN_CHAPTERS\s+([^)]*)\))"))) {
    std::istringstream names(match[1].str());
    for (std::string name; names >> name;) campaign.Chapters.push_back(name);
  }
  if (campaign.Chapters.empty()) return campaign;
  const std::string last = FileText(std::string(PARLOWEN_CONTENT_DIR) + "/chapters/" +
                                    campaign.Chapters.back() + ".ink");
  const std::regex ending(R"(\$SetEnding\(\s*([A-Za-z0-9_]+))");
  for (auto it = std::sregex_iterator(last.begin(), last.end(), ending);
       it != std::sregex_iterator(); ++it) {
    campaign.LastEndings.insert((*it)[1].str());
  }
  return campaign;
}

// Index (1-based count of lines) of the first line shown in `mode`, 0 when none.
long FirstLineIn(const ProgramRun& run, const std::string& mode) {
  const auto lines = run.Lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].value("mode", "") == mode) return static_cast<long>(i) + 1;
  return 0;
}

// The seed reaches every random draw (the readers' comment delays and avatars, the story's own
// randomness): with the same seed and the same random answers, two runs tell the same story.
TEST(Program, TwoRunsWithTheSameSeedAndRandomAnswersAreTheSame) {
  const auto data = testing::FreshDataDirectory("program-seed");
  const ProgramRun first = RunProgram(data / "first", "--seed 20240 --choice-policy random:7");
  const ProgramRun second = RunProgram(data / "second", "--seed 20240 --choice-policy random:7");
  ASSERT_EQ(first.exitCode, 0) << FileText(data / "first" / "progress.txt");
  ASSERT_EQ(second.exitCode, 0) << FileText(data / "second" / "progress.txt");
  EXPECT_EQ(first.EndReason(), "ending");
  EXPECT_GT(first.Lines().size(), 100u);
  EXPECT_EQ(first.events, second.events);
}

TEST(Program, AutoplaysTheCampaignToItsLastEndingAndQuitsAndResumesAtTheSameLine) {
  const auto data = testing::FreshDataDirectory("program-campaign");
  const ProgramRun whole = RunProgram(data / "whole", "--away-on-wait");
  ASSERT_EQ(whole.exitCode, 0) << FileText(data / "whole" / "progress.txt");
  EXPECT_EQ(whole.EndReason(), "ending");
  const auto lines = whole.Lines();
  ASSERT_FALSE(lines.empty());
  // The run ends once the ending is told: its last line is the last thing shown.
  EXPECT_EQ(lines.back().value("mode", ""), "Ending");
  std::map<std::string, int> perMode;
  for (const auto& line : lines) ++perMode[line.value("mode", "")];
  for (const char* mode : {"InPerson", "Messenger", "Blog", "Ending"})
    EXPECT_GT(perMode[mode], 0) << mode;
  EXPECT_GT(perMode["Ending"], 1) << "the ending's lines were tapped through";
  // Each chapter is announced, and the ending by the id its chapter script gives it, before its
  // lines.
  const Campaign campaign = CampaignOfTheContent();
  ASSERT_FALSE(campaign.LastEndings.empty()) << "the last chapter shows no ending";
  std::vector<int> chapters;
  size_t endingAt = 0, firstEndingLineAt = 0;
  for (size_t i = 0; i < whole.events.size(); ++i) {
    const auto& event = whole.events[i];
    if (event.value("event", "") == "chapter") chapters.push_back(event.value("index", -1));
    if (event.value("event", "") == "ending" && !endingAt) {
      endingAt = i;
      EXPECT_EQ(campaign.LastEndings.count(event.value("id", "")), 1u)
          << event.value("id", "") << " is no ending of " << campaign.Chapters.back();
    }
    if (event.value("mode", "") == "Ending" && event.value("event", "") == "line" &&
        !firstEndingLineAt)
      firstEndingLineAt = i;
  }
  std::vector<int> everyChapter(campaign.Chapters.size());
  std::iota(everyChapter.begin(), everyChapter.end(), 0);
  EXPECT_EQ(chapters, everyChapter);
  ASSERT_GT(endingAt, 0u);
  EXPECT_LT(endingAt, firstEndingLineAt);
  // Played to its ending, the game is left as closing the window leaves it: the session's
  // time (over two minutes of game time when nothing is waited out away) is the last event.
  const ProgramRun unbroken = RunProgram(data / "unbroken", "");
  ASSERT_EQ(unbroken.EndReason(), "ending");
  const std::string events = FileText(data / "unbroken" / "analytics.jsonl");
  ASSERT_GT(events.size(), 2u);
  const std::string lastEvent = events.substr(events.rfind('\n', events.size() - 2) + 1);
  EXPECT_NE(lastEvent.find("\"event\":\"session_time\""), std::string::npos) << lastEvent;

  const std::string log = FileText(data / "whole" / "logs" / "parlowen.log");
  EXPECT_EQ(log.find("[error]"), std::string::npos)
      << log.substr(log.find("[error]") == std::string::npos ? 0 : log.find("[error]"), 400);
  EXPECT_EQ(log.find("There is no line with code"), std::string::npos);

  // Leaving after N lines, then launching again: the story stands at the same line, in the same
  // mode.
  for (const long quitAfter :
       {5L, FirstLineIn(whole, "Messenger") + 1, FirstLineIn(whole, "Blog") + 1}) {
    SCOPED_TRACE("quit after " + std::to_string(quitAfter) + " lines");
    ASSERT_GT(quitAfter, 1);
    const auto folder = data / ("quit-" + std::to_string(quitAfter));
    const ProgramRun first =
        RunProgram(folder, "--away-on-wait --quit-after-lines " + std::to_string(quitAfter));
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.EndReason(), "quit");
    // It leaves at the end of the frame that showed the Nth line; that frame may show one more.
    const size_t shown = first.Lines().size();
    ASSERT_GE(shown, static_cast<size_t>(quitAfter));
    ASSERT_LE(shown, static_cast<size_t>(quitAfter) + 1);
    const nlohmann::json left = first.Lines().back();
    EXPECT_EQ(left, lines[shown - 1]);

    const ProgramRun next = RunProgram(folder, "--away-on-wait --max-lines 1");
    ASSERT_EQ(next.exitCode, 0);
    EXPECT_EQ(next.EndReason(), "max-lines");
    ASSERT_EQ(next.Lines().size(), 1u);
    EXPECT_EQ(next.Lines().front(), left);

    // And from there on to the ending (resumed in the chat while its answers stood offered, the
    // automatic player once waited there until it gave up as stuck).
    const ProgramRun rest = RunProgram(folder, "--away-on-wait");
    EXPECT_EQ(rest.exitCode, 0) << FileText(folder / "progress.txt");
    EXPECT_EQ(rest.EndReason(), "ending");
  }

  // Left in the frame the chat's first line arrived, before its typing began: the save holds it,
  // so the resumed chat shows it.
  const long firstInChat = FirstLineIn(whole, "Messenger");
  ASSERT_GT(firstInChat, 0);
  const auto inChat = data / "quit-in-chat";
  const ProgramRun left =
      RunProgram(inChat, "--away-on-wait --quit-after-lines " + std::to_string(firstInChat));
  ASSERT_EQ(left.exitCode, 0);
  const std::string text = lines[static_cast<size_t>(firstInChat) - 1].value("text", "");
  ASSERT_FALSE(text.empty());
  EXPECT_NE(FileText(inChat / "save.json").find(text), std::string::npos) << text;
}

// A person at the terminal: the answers typed come on standard input, the story goes out as text.
struct TerminalRun {
  int exitCode = -1;
  std::string text;
};

TerminalRun PlayInTheTerminal(const std::filesystem::path& data, const std::string& typed) {
  std::filesystem::create_directories(data);
  std::ofstream(data / "typed.txt") << typed;
  const std::string command =
      std::string("'") + PARLOWEN_GAME_PROGRAM + "' --headless --terminal --away-on-wait" +
      " --data-dir '" + data.string() + "' --resources '" + DemoResources().string() + "' <'" +
      (data / "typed.txt").string() + "' 2>'" + (data / "progress.txt").string() + "'";
  TerminalRun run;
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[4096];
  while (size_t read = std::fread(buffer, 1, sizeof buffer, out)) run.text.append(buffer, read);
  const int status = ::pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(Program, APersonPlaysInTheTerminalByTheNumbersOfTheAnswers) {
  const auto data = testing::FreshDataDirectory("program-terminal");
  // The first answers, with two mistakes before them: asked again, not taken.
  std::string typed = "3\nyes\n";
  for (int i = 0; i < 200; ++i) typed += "1\n";
  const TerminalRun whole = PlayInTheTerminal(data / "whole", typed);
  ASSERT_EQ(whole.exitCode, 0) << FileText(data / "whole" / "progress.txt");
  EXPECT_NE(whole.text.find("== Chapter 1: "), std::string::npos);
  EXPECT_NE(whole.text.find("[chat] answers:\n    1. "), std::string::npos);
  EXPECT_NE(whole.text.find("[blog] phrases:\n    1. "), std::string::npos);
  EXPECT_EQ(Count(whole.text, "Type the number of an answer, 1 to 2, and press Enter."), 2u);
  EXPECT_NE(whole.text.find("== Ending: "), std::string::npos);
  EXPECT_NE(whole.text.find("== The end =="), std::string::npos);
  EXPECT_EQ(whole.text.find("{\"event\""), std::string::npos) << "no JSON for a person";

  // Two answers and the input ends: the game is left as closing it leaves it, and the next
  // launch goes on from there.
  const TerminalRun left = PlayInTheTerminal(data / "left", "1\n1\n");
  ASSERT_EQ(left.exitCode, 0) << FileText(data / "left" / "progress.txt");
  EXPECT_EQ(Count(left.text, "Your choice"), 3u);
  EXPECT_NE(left.text.find("(stopped: quit)"), std::string::npos);
  const TerminalRun next = PlayInTheTerminal(data / "left", "");
  EXPECT_NE(next.text.find("(resumed) =="), std::string::npos) << next.text.substr(0, 400);
}

}  // namespace
}  // namespace game::scenarios

#endif
