#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace game {

// What the game's static systems keep for the life of a process, in one place.
//
// Each system keeps its fields in a struct of its own (usually `State` in its .cpp) and reaches
// it through `ProcessState::Current().Get<State>()`: created with its defaults at first use,
// destroyed in the reverse order of creation. The one instance belongs to `MainManager`;
// `MainManager::ResetProcessState()` puts every system back to its process start in one
// assignment, after which the install list plugs the subsystems in again
// (`InstallGameSystems`, called by the main scene's build).
//
//   struct State { bool isInitialized = false; std::vector<LogLine> lines; };
//   State& S() { return ProcessState::Current().Get<State>(); }
//
// Main thread only, like the systems it serves.
class ProcessState {
 public:
  ProcessState() = default;
  ProcessState(const ProcessState&) = delete;
  ProcessState& operator=(const ProcessState&) = delete;
  // Replacing the state destroys the old one first; a destructor that reaches a system meanwhile
  // finds it at its defaults.
  ProcessState(ProcessState&& other) noexcept;
  ProcessState& operator=(ProcessState&& other) noexcept;
  ~ProcessState();

  // The running process's state (owned by MainManager).
  static ProcessState& Current();

  template <class T>
  T& Get() {
    const std::size_t slot = SlotOf<T>();
    if (slot < slots_.size() && slots_[slot]) return static_cast<Holder<T>&>(*slots_[slot]).value;
    return Create<T>(slot);
  }

 private:
  struct Entry {
    virtual ~Entry() = default;
  };
  template <class T>
  struct Holder final : Entry {
    T value{};
  };

  static std::size_t NextSlot();
  // One slot number per type for the whole program; the number is identity, not state.
  template <class T>
  static std::size_t SlotOf() {
    static const std::size_t slot = NextSlot();
    return slot;
  }

  template <class T>
  T& Create(std::size_t slot) {
    // T's constructor may reach other systems, which may add slots: construct before indexing.
    auto holder = std::make_unique<Holder<T>>();
    T& value = holder->value;
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    slots_[slot] = std::move(holder);
    creationOrder_.push_back(slot);
    return value;
  }

  void Clear() noexcept;

  std::vector<std::unique_ptr<Entry>> slots_;
  std::vector<std::size_t> creationOrder_;
};

}  // namespace game
