#pragma once

#include <string>

namespace game {

// The payload of a show request for the publication writer.
struct ShowPublicationWriteData {
  std::string PublicationName;
  bool LoadPublication = false;
};

}  // namespace game
