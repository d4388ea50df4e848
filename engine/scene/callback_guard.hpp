#pragma once

#include <exception>
#include <string>

#include "engine/log/log.hpp"

namespace engine {

// Runs one game callback; an exception it throws is logged and the frame goes on.
template <class Callback>
void GuardCallback(const char* what, const std::string& where, Callback&& callback) {
  try {
    callback();
  } catch (const std::exception& error) {
    Log::Error(std::string(what) + " of " + where + " failed: " + error.what());
  }
}

}  // namespace engine
