#pragma once

#include <functional>

#include "engine/scene/component.hpp"

namespace game {

// An animation hook for a panel's children. The base animations do nothing (and never call
// `onComplete`); derived objects bring their own.
class AnimatedObject : public engine::ComponentOf<AnimatedObject> {
 public:
  bool isLastOnEnable = false;
  bool isLastOnDisable = false;

  bool IsLastOnEnable() const { return isLastOnEnable; }
  bool IsLastOnDisable() const { return isLastOnDisable; }
  virtual void StartShowAnimation(const std::function<void()>& /*onComplete*/) {}
  virtual void StartHideAnimation(const std::function<void()>& /*onComplete*/) {}
};

}  // namespace game
