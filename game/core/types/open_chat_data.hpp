#pragma once

#include <string>

namespace game {

// The payload of show requests for the open chat and the chat preview.
struct OpenChatData {
  std::string ChatName;
  bool StartConversation = false;
};

}  // namespace game
