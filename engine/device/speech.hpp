#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A voice that reads text aloud. What it is asked to say is queued, so that one text never
// speaks over another; Stop silences it and drops the queue. Main thread only.
class Speech {
 public:
  virtual ~Speech() = default;
  // Readies the voice; false when this device cannot speak (the backend logs why, once).
  virtual bool Start() = 0;
  // Queued after what is being said. `language` is "ru" or "en".
  virtual void Say(std::string_view text, std::string_view language) = 0;
  virtual void Stop() = 0;
};

// A device without a voice (a web page, a build without a speech library).
class NoSpeech : public Speech {
 public:
  bool Start() override;
  void Say(std::string_view, std::string_view) override {}
  void Stop() override {}

 private:
  bool told_ = false;
};

// Writes down what it is told, for tests: "ru: text" for each text said and "stop" for each
// stop, in order. `available` false makes it a device without a voice.
class TestSpeech : public Speech {
 public:
  bool available = true;
  int starts = 0;
  std::vector<std::string> told;

  bool Start() override {
    ++starts;
    return available;
  }
  void Say(std::string_view text, std::string_view language) override {
    told.push_back(std::string(language) + ": " + std::string(text));
  }
  void Stop() override { told.push_back("stop"); }
};

}  // namespace engine
