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

  // Empty while every function asked for was found.
  const std::string& Error() const { return error_; }

 private:
  std::string file_;
  void* handle_;
  std::string error_;
};

// The functions a loaded library gave, or why it cannot be used; kept for the whole run.
template <class Functions>
struct LoadedFunctions {
  Functions functions{};
  std::string error;  // empty once every function was found

  const Functions* Get(std::string& why) const {
    if (!error.empty()) {
      why = error;
      return nullptr;
    }
    return &functions;
  }
};

}  // namespace engine::sdl
