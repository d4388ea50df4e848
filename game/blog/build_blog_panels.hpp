#pragma once

#include "game/ui/scene_slots.hpp"

namespace game {

class UIPanel;

// The blog's three panels, built in code under the UI root (context.parent), hidden, with the
// theme's looks: the writer (PublicationWritePanel), the feed (BlogPanel) and the post view
// (PublicationPreviewPanel).
UIPanel& BuildPublicationWritePanel(PanelSlotContext& context);
UIPanel& BuildBlogPanel(PanelSlotContext& context);
UIPanel& BuildPublicationPreviewPanel(PanelSlotContext& context);

// Registers the three builders as the scene's panel factories of their types. Idempotent;
// also done when the program starts, so a scene built later finds them.
void RegisterBlogSceneSlots();

}  // namespace game
