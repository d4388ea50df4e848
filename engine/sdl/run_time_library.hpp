#pragma once

#include <SDL.h>

#include <string>

namespace engine::sdl {

// A library opened while the program runs instead of linked to it, and kept open to the end:
// one the first frame does not need costs the start-up nothing. Its functions are looked up
// by name; the first one missing makes the whole library unusable.
class RunTimeLibrary {
 public:
  // `file`: the name the library is installed under (its run-time name, not the development
  // link).
  explicit RunTimeLibrary(const char* file) : file_(file), handle_(SDL_LoadObject(file)) {
    if (!handle_) error_ = file_ + " cannot be loaded: " + SDL_GetError();
  }

  template <class Function>
  void Find(const char* name, Function& function) {
    function = handle_ ? reinterpret_cast<Function>(SDL_LoadFunction(handle_, name)) : nullptr;
    if (!function && error_.empty()) error_ = file_ + " has no " + name;
  }

  bool Usable() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  std::string file_;
  void* handle_;
  std::string error_;
};

}  // namespace engine::sdl
