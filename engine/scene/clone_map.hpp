#pragma once

#include <unordered_map>

#include "engine/scene/object.hpp"

namespace engine {

// While a template is copied, maps each original node and component to its copy, so that
// copied components can point at the copies of the objects their originals referred to.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

  // The copy of `original` when it was part of the copied tree, else `original` itself
  // (a reference to something outside the template stays as it was).
  template <class T>
  T* Remap(T* original) const {
    if (!original) return nullptr;
    const auto found = map_.find(static_cast<const Object*>(original));
    if (found == map_.end()) return original;
    return dynamic_cast<T*>(found->second);
  }
  template <class T>
  Handle<T> Remap(const Handle<T>& original) const {
    return Handle<T>(Remap(original.Get()));
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
