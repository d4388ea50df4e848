/*
 * Maps panel types to names and raw numbers to panel types through one table, scanned from the top
 * in both directions. A type left out of the table is unknown to both functions: its name is empty
 * and its number is refused.
 */
#include "game/ui/ui_panel_type_name.hpp"

#include <array>
#include <utility>

namespace game {
namespace {

// A new type needs a row here and a larger count. Too many rows do not compile, while too few
// leave trailing pairs with value 0 and an empty name.
constexpr std::array<std::pair<UIPanelType, std::string_view>, 23> kNames = {{
    {UIPanelType::Default, "Default"},
    {UIPanelType::MainMenuScreen, "MainMenuScreen"},
    {UIPanelType::ChapterSelectPanel, "ChapterSelectPanel"},
    {UIPanelType::StoryScreen, "StoryScreen"},
    {UIPanelType::HelloTherePanel, "HelloTherePanel"},
    {UIPanelType::MenuOptionsPanel, "MenuOptionsPanel"},
    {UIPanelType::CreditsPanel, "CreditsPanel"},
    {UIPanelType::HUDScreen, "HUDScreen"},
    {UIPanelType::McPhonePanel, "McPhonePanel"},
    {UIPanelType::MessengerPanel, "MessengerPanel"},
    {UIPanelType::MessengerChoicePanel, "MessengerChoicePanel"},
    {UIPanelType::ActiveChatPanel, "ActiveChatPanel"},
    {UIPanelType::ChatPreviewPanel, "ChatPreviewPanel"},
    {UIPanelType::TravelTimerPanel, "TravelTimerPanel"},
    {UIPanelType::StoryLogPanel, "StoryLogPanel"},
    {UIPanelType::PublicationWritePanel, "PublicationWritePanel"},
    {UIPanelType::PublicationPreviewPanel, "PublicationPreviewPanel"},
    {UIPanelType::BlogPanel, "BlogPanel"},
    {UIPanelType::ChapterCompletePanel, "ChapterCompletePanel"},
    {UIPanelType::CutscenePanel, "CutscenePanel"},
    {UIPanelType::EndingPanel, "EndingPanel"},
    {UIPanelType::GenericTimerPanel, "GenericTimerPanel"},
    {UIPanelType::LoadingScreen, "LoadingScreen"},
}};

}  // namespace

std::string_view ToString(UIPanelType type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return name;
  return {};
}

// Compared as 64-bit, so a large number is not cut down to a valid one: 4294967296 would become 0
// in 32 bits.
std::optional<UIPanelType> UIPanelTypeFromNumber(std::int64_t number) {
  for (const auto& entry : kNames)
    if (static_cast<std::int64_t>(entry.first) == number) return entry.first;
  return std::nullopt;
}

}  // namespace game
