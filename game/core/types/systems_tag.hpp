#pragma once

#include <cstdint>

namespace game {

// Names a marker path: the kind of unread content it leads to.
enum class SystemsTag : std::int32_t {
  Default = 0,
  Chat = 1,  // messenger chats
  Blog = 2,  // blog comments
  Messenger = 4,
};

}  // namespace game
