// The story as text for a person at a terminal, and the answers a person types there.
#include "app/parlowen/story_text.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/parlowen/terminal_chooser.hpp"

namespace parlowen {
namespace {

// One short run: a chapter, lines in the room, the chat and the blog, offers, an ending.
void TellAStory(Transcript& transcript) {
  transcript.State("Game");
  transcript.Chapter(0, "Город, который ждал", false);
  transcript.Mode("InPerson");
  transcript.Line("InPerson", "", "Поезд замер у перрона.");
  transcript.Line("InPerson", "Мирела", "Ну здравствуй.");
  transcript.Choices("InPerson", {"Обнять её", "Помахать"});
  transcript.Choose(1);
  transcript.Messages("Тая", {{"Тая", "Ты где?"}, {"Тая", "Я у моста"}});
  transcript.Mode("Messenger");
  transcript.Line("Messenger", "Тая", "Приехала?!!");
  transcript.Choices("Messenger", {"Да", "Нет"});
  transcript.Panel("ActiveChatPanel", true);
  transcript.Choose(0);
  transcript.Mode("Traveling");
  transcript.Countdown("00:20");
  transcript.Countdown("00:19");
  transcript.Mode("Blog");
  transcript.Line("Blog", "", "Лица на мосту");
  transcript.Choices("Blog", {"Про трамвай", "Про платье"});  // never taken: the run stopped
  // A comment on its own clock leaves the standing offer as it was.
  transcript.Comment("Лица на мосту", {"@sova", "Это вы?", {{"@mirela", "Я!", {}}}});
  transcript.Ending("ending_faces");
  transcript.Line("Ending", "", "Часы показывают без четверти пять.");
  transcript.End("ending");
}

TEST(StoryText, ARunThatPlaysItselfReadsLikeABookWithTheAnswersTakenMarked) {
  std::ostringstream out;
  Transcript transcript(StoryTextWriter(out, false));
  TellAStory(transcript);
  EXPECT_EQ(out.str(),
            "\n== Chapter 1: Город, который ждал ==\n\n"
            "Поезд замер у перрона.\n"
            "Мирела: Ну здравствуй.\n"
            "    1. Обнять её\n"
            "  > 2. Помахать\n"
            "\n"
            "[chat Тая] Тая: Ты где?\n"
            "[chat Тая] Тая: Я у моста\n"
            "[chat] Тая: Приехала?!!\n"
            "[chat] answers:\n"
            "  > 1. Да\n"
            "    2. Нет\n"
            "\n"
            "[journey]\n"
            "[blog] Лица на мосту\n"
            "[comment Лица на мосту] @sova: Это вы?\n"
            "[comment Лица на мосту]   @mirela: Я!\n"
            "[blog] phrases:\n"
            "    1. Про трамвай\n"
            "    2. Про платье\n"
            "\n"
            "\n== Ending: ending_faces ==\n\n"
            "Часы показывают без четверти пять.\n"
            "\n== The end ==\n");
}

TEST(StoryText, APersonPlayingSeesTheOfferAtOnceAndTheCountdownInPlace) {
  std::ostringstream out;
  Transcript transcript(StoryTextWriter(out, true));
  TellAStory(transcript);
  const std::string text = out.str();
  // Listed when offered, before anybody chose; the answer taken is said after.
  EXPECT_NE(
      text.find("Мирела: Ну здравствуй.\n    1. Обнять её\n    2. Помахать\n  > Помахать\n\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("[journey]\n\r  00:20   \r  00:19   \n[blog] Лица на мосту\n"),
            std::string::npos)
      << text;
}

TEST(StoryText, AStoppedRunSaysWhy) {
  std::ostringstream out;
  Transcript transcript(StoryTextWriter(out, false));
  transcript.Chapter(1, "", true);
  transcript.End("max-lines");
  EXPECT_EQ(out.str(), "\n== Chapter 2 (resumed) ==\n\n\n(stopped: max-lines)\n");
}

TEST(TerminalChooser, TakesTheNumberOfAnAnswerAndAsksAgainForAnythingElse) {
  struct Case {
    const char* typed;
    std::optional<int> taken;
    int asked;  // how many times the question was put
  };
  const Case cases[] = {
      {"2\n", 1, 1},
      {"  3 \r\n", 2, 1},        // blanks and a carriage return around it
      {"0\n4\nx\n\n1\n", 0, 5},  // out of range, a word, nothing: asked again
      {"-1\n2\n", 1, 2},
      {"", std::nullopt, 1},   // the input ended: nothing taken
      {"5", std::nullopt, 2},  // 5 is no answer, then the input ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::istringstream in(c.typed);
    std::ostringstream out;
    TerminalChooser chooser(in, out);
    EXPECT_EQ(chooser.Ask(3), c.taken);
    int asked = 0;
    for (size_t at = out.str().find("Your choice (1-3): "); at != std::string::npos;
         at = out.str().find("Your choice (1-3): ", at + 1))
      ++asked;
    EXPECT_EQ(asked, c.asked) << out.str();
  }
}

}  // namespace
}  // namespace parlowen
