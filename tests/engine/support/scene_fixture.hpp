/*
 * Lets a test step a scene by hand and see which callbacks ran. Each frame moves the clock and the
 * time first, so updates and routines read the new values, and handles destroyed nodes last.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/time/manual_clock.hpp"
#include "engine/time/time.hpp"

namespace engine::testing {

// A scene with a manual clock and the scene's own frame phases, without the frame loop.
struct SceneFixture {
  // Declaration order matters: time is built from clock and scene from time.
  ManualMonotonicClock clock;
  Time time{clock};
  Scene scene{time};

  void Frame(double seconds = 1.0 / 60.0) {
    clock.Advance(seconds);
    time.BeginFrame(seconds);
    scene.RunUpdate();
    scene.Routines().RunFrame();
    scene.RunLateUpdate();
    scene.Routines().RunEndOfFrame();
    scene.ProcessDestroyQueue();
  }
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }
};

// Records its callbacks as "name:Callback" into a shared list.
class Recorder : public ComponentOf<Recorder> {
 public:
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  Recorder* partner = nullptr;

  // Swaps the partner for whatever the clone map gives in its place.
  void RemapReferences(const CloneMap& map) override { partner = map.Remap(partner); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* callback) { log_->push_back(name_ + ":" + callback); }
  // Not owned: the list must outlive the recorder, since OnDestroy still writes to it.
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace engine::testing
