#pragma once

namespace game {

class UIPanel;
struct PanelSlotContext;

// The messenger's panels, built in code under the UI root of the slot (hidden until shown).
UIPanel& BuildActiveChatPanel(PanelSlotContext& context);
UIPanel& BuildMessengerPanel(PanelSlotContext& context);
UIPanel& BuildChatPreviewPanel(PanelSlotContext& context);

// Registers the three builders with the main scene's panel slots (ActiveChatPanel,
// MessengerPanel, ChatPreviewPanel) and the messenger's save participant. Call before the main
// scene is built; repeated calls change nothing.
void RegisterMessengerSceneSlots();

}  // namespace game
