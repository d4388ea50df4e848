#pragma once

#include <string>

#include "game/core/types/show_publication_write_data.hpp"

namespace game {

// The payload of a show request for the blog feed: the post whose button flashes.
struct HighlightPublicationButtonData {
  std::string PublicationNameToHighlight;
};

// The payload of a show request for the post view.
struct OpenPostPreviewPanelData {
  std::string PostName;
};

}  // namespace game
