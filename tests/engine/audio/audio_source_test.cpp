/*
 * Checks what an AudioSource passes on to the audio backend when it is played, muted, deactivated
 * or faded. AudioFixture installs a recording backend, and the tests compare its channel with the
 * state the source reports. Time moves only through the headless driver, 0.1 s a step, so fades
 * can be checked at exact moments.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/audio/audio_backend.hpp"
#include "engine/headless/headless_driver.hpp"

namespace engine {
namespace {

// Keeps what each channel would be playing.
class RecordingBackend : public AudioBackend {
 public:
  struct Channel {
    std::string track;
    bool loop = false;
    float volume = 0.0f;
    bool playing = false;
  };
  std::map<int, Channel> channels;
  void Play(int channel, const std::string& track, bool loop, float volume) override {
    channels[channel] = {track, loop, volume, true};
  }
  // Track and volume stay as they were, so they can still be checked after a stop.
  void Stop(int channel) override { channels[channel].playing = false; }
  void SetVolume(int channel, float volume) override { channels[channel].volume = volume; }
  bool IsPlaying(int channel) const override {
    const auto found = channels.find(channel);
    return found != channels.end() && found->second.playing;
  }
};

struct AudioFixture {
  RecordingBackend backend;
  HeadlessDriver driver{0.1};
  // Has to be declared after driver, whose scene owns the node.
  AudioSource& source = driver.GetScene().CreateNode("Music").AddComponent<AudioSource>();
  AudioFixture() { SetAudioBackend(&backend); }
  ~AudioFixture() { SetAudioBackend(nullptr); }
  const RecordingBackend::Channel& Played() { return backend.channels[source.Channel()]; }
};

TEST(AudioSourceTest, PlayMuteAndStop) {
  AudioFixture f;
  f.source.SetTrack("main_theme");
  f.source.SetLoop(true);
  f.source.SetVolume(0.8f);
  f.source.Play();
  EXPECT_EQ(f.Played().track, "main_theme");
  EXPECT_TRUE(f.Played().loop);
  EXPECT_FLOAT_EQ(f.Played().volume, 0.8f);
  f.source.SetMute(true);
  // Muting sends volume 0 to the channel but keeps the source's own volume, so unmuting brings
  // back 0.8.
  EXPECT_FLOAT_EQ(f.Played().volume, 0.0f);
  f.source.SetMute(false);
  EXPECT_FLOAT_EQ(f.Played().volume, 0.8f);
  EXPECT_TRUE(f.source.IsPlaying());
  f.source.GetNode().SetActive(false);
  EXPECT_FALSE(f.source.IsPlaying());
  // Out of range on purpose: the volume is capped at 1.
  f.source.SetVolume(7.0f);
  EXPECT_FLOAT_EQ(f.source.Volume(), 1.0f);
}

TEST(AudioSourceTest, FadeRunsInRealTimeAndMayStop) {
  AudioFixture f;
  f.source.SetTrack("phone");
  f.source.SetVolume(1.0f);
  f.source.Play();
  f.driver.GetEngine().GetTime().SetTimeScale(0.0f);  // fades ignore the game clock
  f.source.FadeTo(0.0f, 1.0f, true);
  // Five steps are 0.5 s, half of the one-second fade from 1 to 0, hence 0.5.
  f.driver.Step(5);
  EXPECT_NEAR(f.source.Volume(), 0.5f, 0.01f);
  EXPECT_TRUE(f.source.IsFading());
  f.driver.Step(5);
  EXPECT_FLOAT_EQ(f.source.Volume(), 0.0f);
  EXPECT_FALSE(f.source.IsPlaying());
  f.source.Play();
  f.source.FadeTo(1.0f, 1.0f);
  f.driver.Step(2);
  f.source.SetVolume(0.3f);  // replaces the fade
  // One more second would have taken the old fade to 1.0; staying at 0.3 shows it was dropped.
  f.driver.Step(10);
  EXPECT_FLOAT_EQ(f.Played().volume, 0.3f);
}

}  // namespace
}  // namespace engine
