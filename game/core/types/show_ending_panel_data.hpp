#pragma once

#include <string>

namespace game {

// The payload of a show request for the ending panel: which ending the chapter script named, for
// the panel's picture and for those who tell the endings apart (the analytics event, the
// transcript).
struct ShowEndingPanelData {
  std::string EndingId;
};

}  // namespace game
