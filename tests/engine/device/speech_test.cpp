// The voices of self-voicing: the espeak-ng library as the desktop has it (made silent here), and
// a device without a voice.
#include "engine/device/speech.hpp"

#include <gtest/gtest.h>

#include "engine/device/espeak_speech.hpp"
#include "engine/log/capture_sink.hpp"

namespace engine {
namespace {

TEST(Speech, EspeakSpeaksRussianAndEnglishAndTellsOnceOfAMissingVoice) {
  ScopedLogCapture log;
  EspeakSpeech speech(EspeakSpeech::Output::Silent);
  ASSERT_TRUE(speech.Start()) << "scripts/setup installs libespeak-ng1 and espeak-ng-data";
  EXPECT_TRUE(speech.Start());  // once started, it stays
  for (const char* language : {"ru", "en"}) {
    const long before = speech.SamplesMade();
    speech.Say(std::string_view(language) == "ru" ? "Город встретил меня дождём."
                                                  : "The town met me with rain.",
               language);
    EXPECT_GT(speech.SamplesMade(), before) << language;
  }
  const long before = speech.SamplesMade();
  speech.Say("nothing", "zz");
  speech.Say("still nothing", "zz");
  EXPECT_EQ(speech.SamplesMade(), before);
  EXPECT_EQ(log->CountContaining("Self-voicing has no voice for \"zz\""), 1u);
  // A voice that is there goes on after the missing one.
  speech.Say("Again.", "en");
  EXPECT_GT(speech.SamplesMade(), before);
  speech.Stop();
}

TEST(Speech, ADeviceWithoutAVoiceSaysSoOnceAndNothingElse) {
  ScopedLogCapture log;
  NoSpeech speech;
  EXPECT_FALSE(speech.Start());
  EXPECT_FALSE(speech.Start());
  speech.Say("Привет", "ru");
  EXPECT_EQ(log->CountContaining("Self-voicing is off"), 1u);
}

}  // namespace
}  // namespace engine
