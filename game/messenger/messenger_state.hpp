#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// What the open chat is doing.
enum class MessengerState : std::int32_t {
  Default = 0,
  Choice = 1,        // answer choices are offered
  MessageInput = 2,  // a message is being typed or the chat waits for the story
};

std::string_view ToString(MessengerState state);

}  // namespace game
