// Sound through the mixer, on SDL's dummy audio driver (no sound card needed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/capture_sink.hpp"
#include "engine/sdl/mixer_audio_backend.hpp"
#include "engine/sdl/mixer_output.hpp"

namespace engine::sdl {
namespace {

// Five seconds of a quiet square wave as 16-bit mono PCM: long enough to be still playing when
// the test looks, however slow the machine.
void WriteWave(const std::filesystem::path& file) {
  const std::uint32_t rate = 22050;
  std::vector<std::int16_t> samples(rate * 5);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? 2000 : -2000;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(file, std::ios::binary);
  const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "Sounds");
    WriteWave(folder / "Sounds" / "beep.wav");
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    if (previousDriver.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
    }
  }
  void UseDriver(const char* driver) {
    if (const char* now = std::getenv("SDL_AUDIODRIVER")) previousDriver = now;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }

  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("parlowen-audio-" + std::to_string(getpid()));
  std::string previousDriver;
};

TEST_F(AudioTest, SourcesPlayLoopAndStopOnTheirOwnChannels) {
  UseDriver("dummy");
  MixerOutput output;
  output.Open();
  if (!output.Audible()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  MixerAudioBackend backend(output, folder);
  backend.Play(1, "Sounds/beep", true, 0.5f);
  backend.Play(2, "Sounds/beep.wav", false, 1.0f);
  EXPECT_TRUE(backend.IsPlaying(1));
  EXPECT_TRUE(backend.IsPlaying(2));
  backend.Stop(1);
  EXPECT_FALSE(backend.IsPlaying(1));
  EXPECT_TRUE(backend.IsPlaying(2));
  backend.SetVolume(2, 0.0f);
  EXPECT_TRUE(backend.IsPlaying(2));  // silent is not stopped

  ScopedLogCapture log;
  backend.Play(3, "Sounds/missing", true, 1.0f);
  backend.Play(3, "Sounds/missing", true, 1.0f);
  EXPECT_FALSE(backend.IsPlaying(3));
  EXPECT_EQ(log->CountContaining("Sound track not found: Sounds/missing"), 1u);
}

// The output opens once the first frame is shown: what the game asked for before plays then,
// what it stopped before does not.
TEST_F(AudioTest, TracksAskedForBeforeTheOutputOpensStartWhenItDoes) {
  UseDriver("dummy");
  MixerOutput output;
  MixerAudioBackend backend(output, folder);
  backend.Play(1, "Sounds/beep", true, 0.5f);
  backend.Play(2, "Sounds/beep", false, 1.0f);
  backend.Play(3, "Sounds/beep", true, 1.0f);
  backend.Stop(3);
  EXPECT_FALSE(output.Audible());
  EXPECT_TRUE(backend.IsPlaying(1));
  EXPECT_FALSE(backend.IsPlaying(3));
  output.Open();
  if (!output.Audible()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  EXPECT_TRUE(backend.IsPlaying(1));
  EXPECT_TRUE(backend.IsPlaying(2));
  EXPECT_FALSE(backend.IsPlaying(3));
  backend.Play(4, "Sounds/beep", false, 1.0f);
  EXPECT_TRUE(backend.IsPlaying(4));
  output.Open();  // once only
  EXPECT_TRUE(backend.IsPlaying(1));
}

TEST_F(AudioTest, WithoutADeviceEverythingIsAcceptedAndSaidOnce) {
  UseDriver("no-such-driver");
  ScopedLogCapture log;
  MixerOutput output;
  output.Open();
  output.Open();
  EXPECT_FALSE(output.Audible());
  EXPECT_EQ(log->CountContaining("Sound is off"), 1u);
  EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
  MixerAudioBackend backend(output, folder);
  backend.Play(1, "Sounds/beep", false, 1.0f);
  // As with no sound at all: a track plays until it is stopped, so nothing waits forever.
  EXPECT_TRUE(backend.IsPlaying(1));
  backend.Stop(1);
  EXPECT_FALSE(backend.IsPlaying(1));
  EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace engine::sdl
