#include "tools/reference/command_reference.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/core/types/command_type.hpp"

namespace {

std::string AuthorsReference() {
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
  for (const char* name :
       {"SetSystem", "SetInPerson", "SetCharacter", "RemoveCharacter", "SetBackground", "SetChat",
        "SendMessages", "ChatSendImage", "SetBlog", "ClearBlog", "SendComments", "SetBlogTimer",
        "SetWalkTimer", "SetChoice", "SetGenericTimer", "SetCutscene", "SetEnding", "StartSound"}) {
    ASSERT_TRUE(game::CommandTypeFromName(name)) << name;
    EXPECT_NE(reference.find("### `" + std::string(name) + "`"), std::string::npos) << name;
  }
}

}  // namespace
