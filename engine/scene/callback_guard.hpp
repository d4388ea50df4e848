#pragma once

#include <exception>
#include <string>

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"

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

// The same for a callback of a node's component; the node's path is only built for the
// error line. Nodes are never freed inside a callback (destruction and unloading wait for
// the end of the frame), so the node is still there when the callback fails.
template <class Callback>
void GuardCallback(const char* what, const Node& node, Callback&& callback) {
  try {
    callback();
  } catch (const std::exception& error) {
    Log::Error(std::string(what) + " of " + node.Path() + " failed: " + error.what());
  }
}

}  // namespace engine
