/*
 * Refuses to start and logs the reason once per object, however often asked.
 */
#include "engine/device/speech.hpp"

#include "engine/log/log.hpp"

namespace engine {

bool NoSpeech::Start() {
  if (!told_) Log::Warning("Self-voicing is off: this device has no speech");
  told_ = true;
  return false;
}

}  // namespace engine
