/*
 * Holds the parser's commands, the generated reference and the copy of it in the authors' document
 * together. The document's command section must equal the generated text, and each command listed
 * here or used in a shipped chapter must be known to the parser and have its own heading in the
 * reference.
 */
#include "tools/reference/command_reference.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/core/types/command_type.hpp"

namespace {

std::string AuthorsReference() {
  // A missing file gives an empty string, not an error, which is why the caller tests for that
  // first. Binary mode leaves line endings unconverted for the exact comparison.
  std::ifstream in(PARLOWEN_AUTHORING_MD, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CommandReference, TheAuthorsReferenceListsTheParsersCommandsAsTheTableHasThem) {
  const std::string document = AuthorsReference();
  ASSERT_FALSE(document.empty());
  EXPECT_EQ(tools::reference::CommandSection(document), tools::reference::CommandReference())
      << "content/AUTHORING.md is out of date: run build-dev/bin/parlowen-reference "
         "content/AUTHORING.md";
}

TEST(CommandReference, EveryCommandTheParserKnowsIsDescribed) {
  const std::string reference = tools::reference::CommandReference();
  // Kept by hand: a command new to the parser is covered here only once its name is added.
  for (const char* name :
       {"SetSystem", "SetInPerson", "SetCharacter", "RemoveCharacter", "SetBackground", "SetChat",
        "SendMessages", "ChatSendImage", "AddOldMessages", "SetBlog", "ClearBlog", "SendComments",
        "SetBlogTimer", "SetWalkTimer", "SetChoice", "SetGenericTimer", "SetCutscene", "SetEnding",
        "StartSound"}) {
    ASSERT_TRUE(game::CommandTypeFromName(name)) << name;
    EXPECT_NE(reference.find("### `" + std::string(name) + "`"), std::string::npos) << name;
  }
}

// The chapters are where an author learns the commands first: each one they use is described.
TEST(CommandReference, EveryCommandTheShippedChaptersUseIsDescribed) {
  const std::string reference = tools::reference::CommandReference();
  // Captures the name between $ and the bracket, so $SetBlogTimer(30)$ yields SetBlogTimer.
  const std::regex command(R"(\$([A-Za-z]+)\()");
  std::set<std::string> used;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(PARLOWEN_CONTENT_DIR) + "/chapters")) {
    if (entry.path().extension() != ".ink") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      for (auto it = std::sregex_iterator(line.begin(), line.end(), command);
           it != std::sregex_iterator(); ++it)
        used.insert((*it)[1].str());
    }
  }
  // Without this, a pattern or folder that yields no commands would let the loop below pass with
  // nothing checked.
  ASSERT_GE(used.size(), 10u);
  for (const std::string& name : used) {
    EXPECT_TRUE(game::CommandTypeFromName(name)) << name;
    EXPECT_NE(reference.find("### `" + name + "`"), std::string::npos) << name;
  }
}

}  // namespace
