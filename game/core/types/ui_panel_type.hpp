#pragma once

#include <cstdint>

namespace game {

// The numbers are stable: they are what publishers send and what panels register under.
enum class UIPanelType : std::int32_t {
  Default = 0,  // no panel
  MainMenuScreen = 1,
  ChapterSelectPanel = 2,
  StoryScreen = 3,
  HelloTherePanel = 4,
  MenuOptionsPanel = 20,
  CreditsPanel = 22,
  HUDScreen = 50,
  McPhonePanel = 100,
  MessengerPanel = 110,
  MessengerChoicePanel = 111,
  ActiveChatPanel = 115,
  ChatPreviewPanel = 116,
  TravelTimerPanel = 122,
  StoryLogPanel = 130,
  PublicationWritePanel = 170,
  PublicationPreviewPanel = 171,
  BlogPanel = 172,
  ChapterCompletePanel = 200,
  CutscenePanel = 220,
  EndingPanel = 240,
  GenericTimerPanel = 250,
  LoadingScreen = 999,
};

}  // namespace game
