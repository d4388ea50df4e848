/*
 * Keeps a few process-wide settings and a quit flag behind static accessors. The setters store
 * values unchecked and nothing here acts on them; the code that runs the loop has to read them.
 */
#include "engine/frame/application.hpp"

namespace engine {
namespace {

struct Settings {
  int targetFrameRate = -1;
  int vSyncCount = 1;
  int sleepTimeout = Application::SleepSystemSetting;
  bool quitRequested = false;
};

// Built with its defaults at the first call.
Settings& Current() {
  static Settings settings;
  return settings;
}

}  // namespace

int Application::TargetFrameRate() { return Current().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
  Current().targetFrameRate = framesPerSecond;
}
int Application::VSyncCount() { return Current().vSyncCount; }
void Application::SetVSyncCount(int frames) { Current().vSyncCount = frames; }
int Application::SleepTimeout() { return Current().sleepTimeout; }
void Application::SetSleepTimeout(int timeout) { Current().sleepTimeout = timeout; }
// The request stays set, however often it is read, until ClearQuitRequest.
void Application::Quit() { Current().quitRequested = true; }
bool Application::QuitRequested() { return Current().quitRequested; }
void Application::ClearQuitRequest() { Current().quitRequested = false; }

}  // namespace engine
