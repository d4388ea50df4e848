// The game's program run as a user runs it: `parlowen --headless --autoplay` over a data folder,
// its transcript read back from standard output.
#ifdef PARLOWEN_GAME_PROGRAM

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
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
    return !events.empty() && events.back().value("event", "") == "end" ? events.back().value("reason", "") : "";
  }
};

// Arguments are fixed words of the test and folders it made: nothing from outside reaches the shell.
ProgramRun RunProgram(const std::filesystem::path& data, const std::string& options) {
  std::filesystem::create_directories(data);
  const std::string command = std::string("'") + PARLOWEN_GAME_PROGRAM + "' --headless --autoplay " + options +
                              " --data-dir '" + data.string() + "' --resources '" + DemoResources().string() +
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

// Index (1-based count of lines) of the first line shown in `mode`, 0 when none.
long FirstLineIn(const ProgramRun& run, const std::string& mode) {
  const auto lines = run.Lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].value("mode", "") == mode) return static_cast<long>(i) + 1;
  return 0;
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
  for (const char* mode : {"InPerson", "Messenger", "Blog", "Ending"}) EXPECT_GT(perMode[mode], 0) << mode;
  EXPECT_GT(perMode["Ending"], 1) << "the ending's lines were tapped through";
  const std::string log = FileText(data / "whole" / "logs" / "parlowen.log");
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(log.find("[error]") == std::string::npos ? 0 : log.find("[error]"), 400);
  EXPECT_EQ(log.find("There is no line with code"), std::string::npos);

  // Leaving after N lines, then launching again: the story stands at the same line, in the same mode.
  for (const long quitAfter : {5L, FirstLineIn(whole, "Messenger") + 1, FirstLineIn(whole, "Blog") + 1}) {
    SCOPED_TRACE("quit after " + std::to_string(quitAfter) + " lines");
    ASSERT_GT(quitAfter, 1);
    const auto folder = data / ("quit-" + std::to_string(quitAfter));
    const ProgramRun first = RunProgram(folder, "--away-on-wait --quit-after-lines " + std::to_string(quitAfter));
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
  }

  // Left in the frame the chat's first line arrived, before its typing began: the save holds it,
  // so the resumed chat shows it.
  const long firstInChat = FirstLineIn(whole, "Messenger");
  ASSERT_GT(firstInChat, 0);
  const auto inChat = data / "quit-in-chat";
  const ProgramRun left = RunProgram(inChat, "--away-on-wait --quit-after-lines " + std::to_string(firstInChat));
  ASSERT_EQ(left.exitCode, 0);
  const std::string text = lines[static_cast<size_t>(firstInChat) - 1].value("text", "");
  ASSERT_FALSE(text.empty());
  EXPECT_NE(FileText(inChat / "save.json").find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace game::scenarios

#endif
