/*
 * Stores each system's state in a numbered slot and records the order of creation, so that Clear
 * can destroy the entries newest first.
 */
#include "game/core/process_state.hpp"

#include <utility>

namespace game {

std::size_t ProcessState::NextSlot() {
  // Numbers follow the order in which types are first used and are not reused, so they stay valid
  // across resets.
  static std::size_t next = 0;
  return next++;
}

ProcessState::ProcessState(ProcessState&& other) noexcept
    : slots_(std::move(other.slots_)), creationOrder_(std::move(other.creationOrder_)) {
  other.slots_.clear();
  other.creationOrder_.clear();
}

ProcessState& ProcessState::operator=(ProcessState&& other) noexcept {
  if (this == &other) return *this;
  Clear();
  slots_ = std::move(other.slots_);
  creationOrder_ = std::move(other.creationOrder_);
  other.slots_.clear();
  other.creationOrder_.clear();
  return *this;
}

ProcessState::~ProcessState() { Clear(); }

void ProcessState::Clear() noexcept {
  // The list is tested afresh each round because a destructor calling Get() may append an entry,
  // which is then destroyed as well.
  while (!creationOrder_.empty()) {
    const std::size_t slot = creationOrder_.back();
    creationOrder_.pop_back();
    // Taken out before it is destroyed: a destructor that reaches its own system sees it fresh.
    std::unique_ptr<Entry> entry = std::move(slots_[slot]);
    entry.reset();
  }
  slots_.clear();
}

}  // namespace game
