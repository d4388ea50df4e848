#include "engine/device/espeak_speech.hpp"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <memory>

#include "engine/log/log.hpp"

namespace engine {
namespace {

// The library's soname: the run-time package, not the development one, is what a player has.
constexpr const char* LibraryName = "libespeak-ng.so.1";

std::atomic<long> samplesMade{0};

int CountSamples(short* /*samples*/, int count, espeak_EVENT* /*events*/) {
  if (count > 0) samplesMade += count;
  return 0;  // go on
}

template <class Function>
bool Resolve(void* handle, const char* name, Function*& function) {
  function = reinterpret_cast<Function*>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

// The library's entry points, looked up when it is loaded. The library keeps one voice per
// process and some memory of its own until the process ends, so it is loaded and started once
// and never let go.
struct EspeakSpeech::Library {
  void* handle = nullptr;
  decltype(espeak_Initialize)* initialize = nullptr;
  decltype(espeak_SetSynthCallback)* setSynthCallback = nullptr;
  decltype(espeak_SetVoiceByName)* setVoiceByName = nullptr;
  decltype(espeak_Synth)* synth = nullptr;
  decltype(espeak_Cancel)* cancel = nullptr;
};

EspeakSpeech::EspeakSpeech(Output output) : output_(output) {}

EspeakSpeech::~EspeakSpeech() {
  if (library_) library_->cancel();
}

namespace {

// The one library of the process, once it has started.
EspeakSpeech::Library*& Started() {
  static EspeakSpeech::Library* library = nullptr;
  return library;
}

}  // namespace

bool EspeakSpeech::Start() {
  if (tried_) return library_ != nullptr;
  tried_ = true;
  if (Started()) {
    library_ = Started();
    return true;
  }
  auto library = std::make_unique<Library>();
  library->handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library->handle) {
    const char* why = dlerror();
    Log::Warning(std::string("Self-voicing is off: the speech library ") + LibraryName +
                 " cannot be loaded (" + (why ? why : "not found") + ")");
    return false;
  }
  if (!Resolve(library->handle, "espeak_Initialize", library->initialize) ||
      !Resolve(library->handle, "espeak_SetSynthCallback", library->setSynthCallback) ||
      !Resolve(library->handle, "espeak_SetVoiceByName", library->setVoiceByName) ||
      !Resolve(library->handle, "espeak_Synth", library->synth) ||
      !Resolve(library->handle, "espeak_Cancel", library->cancel)) {
    Log::Warning(std::string("Self-voicing is off: ") + LibraryName +
                 " lacks the functions the game speaks with");
    return false;
  }
  const espeak_AUDIO_OUTPUT mode =
      output_ == Output::Playback ? AUDIO_OUTPUT_PLAYBACK : AUDIO_OUTPUT_SYNCHRONOUS;
  if (library->initialize(mode, 0, nullptr, 0) < 0) {
    Log::Warning("Self-voicing is off: the speech library found no voice data or no sound output");
    return false;
  }
  if (output_ == Output::Silent) library->setSynthCallback(&CountSamples);
  Started() = library.release();
  library_ = Started();
  return true;
}

void EspeakSpeech::Say(std::string_view text, std::string_view language) {
  if (!library_ || text.empty()) return;
  if (language != language_) {
    const std::string name(language);
    if (library_->setVoiceByName(name.c_str()) != EE_OK) {
      const std::string mark = "|" + name + "|";
      if (missingVoices_.find(mark) == std::string::npos) {
        missingVoices_ += mark;
        Log::Warning("Self-voicing has no voice for \"" + name + "\": nothing is read aloud in it");
      }
      language_.clear();
      return;
    }
    language_ = name;
  }
  const std::string copy(text);
  library_->synth(copy.c_str(), copy.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                  nullptr);
}

void EspeakSpeech::Stop() {
  if (library_) library_->cancel();
}

long EspeakSpeech::SamplesMade() const { return samplesMade.load(); }

}  // namespace engine
