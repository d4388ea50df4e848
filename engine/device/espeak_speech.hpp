#pragma once

#include <string>

#include "engine/device/speech.hpp"

namespace engine {

// The desktop's voice: the espeak-ng speech library, loaded when self-voicing is first
// started, so that a machine without it still plays (one log line says that the voice is off).
// The library holds one voice per process: it is started once, with the first voice's output,
// and stays loaded until the process ends.
// Texts are queued by the library and spoken one after another in its own thread; a language
// whose voice is missing is said nothing in, with one log line.
class EspeakSpeech : public Speech {
 public:
  // Played on the sound output; Silent makes the sound and drops it (tests count it).
  enum class Output { Playback, Silent };
  explicit EspeakSpeech(Output output = Output::Playback);
  ~EspeakSpeech() override;
  EspeakSpeech(const EspeakSpeech&) = delete;
  EspeakSpeech& operator=(const EspeakSpeech&) = delete;

  bool Start() override;
  void Say(std::string_view text, std::string_view language) override;
  void Stop() override;

  // Silent output: how many samples have been made so far.
  long SamplesMade() const;

  struct Library;

 private:
  Output output_;
  Library* library_ = nullptr;  // the process's, once started
  bool tried_ = false;
  std::string language_;       // the voice now set
  std::string missingVoices_;  // languages already told to be missing, "|ru|en|"
};

}  // namespace engine
