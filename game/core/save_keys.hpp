#pragma once

#include <array>
#include <string_view>

namespace game {

// Every key of the save store the game writes (the analytics counters have their own table,
// AnalyticsSaveKeys). The key strings are part of the save format: never change one. Most are
// the upper-case initials of the constant's name; a few older ones are shorter.
// The launch splash's first-launch flag is stored under "FLSIFL" and has no constant.
namespace SaveKeys {
inline constexpr std::string_view ChapterSaveCurrentChapterIndex = "CSCCI";
inline constexpr std::string_view ChapterSaveLastOpenedChapterIndex = "CSLOCI";
inline constexpr std::string_view ChapterSaveCurrentStateInStory = "CSIS";
inline constexpr std::string_view CurrentStoryMode = "CSM";
inline constexpr std::string_view ChapterSaveChapterVariablesList = "CSCVL";
inline constexpr std::string_view ChapterSaveCurrentBackground = "CSCB";
inline constexpr std::string_view ChapterSaveCurrentSlotsState = "CSCSS";
inline constexpr std::string_view CutsceneSaveCutsceneTag = "CSCT";
inline constexpr std::string_view LogSaveStoryLog = "LSSL";
inline constexpr std::string_view NotificationSaveStashedNotificationsList = "NSSNL";
inline constexpr std::string_view MessengerSaveChatsList = "MSCL";
inline constexpr std::string_view MessengerSaveCurrentActiveChatName = "CACN";
inline constexpr std::string_view BlogSavePublicationsList = "BSPL";
inline constexpr std::string_view BlogSaveCurrentPublication = "BSCP";
inline constexpr std::string_view BlogSavedCurrentPublicationInQueue = "BSCPIQ";
inline constexpr std::string_view BlogSavePublicationChoicePanelLastQuestionText = "BSPCPLQT";
inline constexpr std::string_view GpsSaveCurrentTravelData = "GSCTD";
inline constexpr std::string_view GpsSaveTravelInQueue = "GSTIQ";
inline constexpr std::string_view GpsSaveLastLine = "GSLL";
inline constexpr std::string_view GenericTimerSaveCurrentGenericTimerData = "GTSCTD";
inline constexpr std::string_view GenericTimerSaveGenericTimerInQueue = "GTSTIQ";
inline constexpr std::string_view GenericTimerSaveLastLine = "GTSLL";
inline constexpr std::string_view SoundSaveCurrentTrack = "SSCT";
inline constexpr std::string_view SoundSaveIsSoundEnabled = "SSISE";
inline constexpr std::string_view PushNotificationsSavePushNotificationState = "PNSSPNS";
inline constexpr std::string_view OfflineSaveLastTimeOnline = "OSLTO";
// The language of every text, as the number of its LanguageType (Russian when absent).
inline constexpr std::string_view LanguageSaveChosenLanguage = "LSCL";
// The reading settings (game/ui/reading_settings.hpp): numbers of their enums, or flags.
inline constexpr std::string_view ReadingSaveTextSpeed = "RSTS";
inline constexpr std::string_view ReadingSaveAutoAdvance = "RSAA";
inline constexpr std::string_view ReadingSaveAutoAdvanceDelay = "RSAAD";
inline constexpr std::string_view ReadingSaveSkipReadText = "RSSRT";
inline constexpr std::string_view ReadingSaveBackButton = "RSBB";
// The desktop window's place and size, "X,Y,Width,Height" (the player's own, not full screen).
inline constexpr std::string_view WindowSaveWindowPlacement = "WSWP";
// The text size (the number of its TextSize), high contrast and self-voicing (on as true).
inline constexpr std::string_view DisplaySaveTextSize = "DSTS";
inline constexpr std::string_view DisplaySaveHighContrast = "DSHC";
inline constexpr std::string_view SpeechSaveSelfVoicing = "SSSV";
// The in-person lines shown, by chapter name: {"chapter": ["line code", ...]}.
inline constexpr std::string_view ReadingSaveReadLines = "RSRL";

// The largest chapter index a saved record may hold: far more chapters than any campaign has;
// a larger or a negative one makes the record damaged (its default is used).
inline constexpr int MaxSavedChapterIndex = 9999;

// All of the above, for checks over the whole table.
inline constexpr std::array<std::string_view, 37> All = {
    ChapterSaveCurrentChapterIndex,
    ChapterSaveLastOpenedChapterIndex,
    ChapterSaveCurrentStateInStory,
    CurrentStoryMode,
    ChapterSaveChapterVariablesList,
    ChapterSaveCurrentBackground,
    ChapterSaveCurrentSlotsState,
    CutsceneSaveCutsceneTag,
    LogSaveStoryLog,
    NotificationSaveStashedNotificationsList,
    MessengerSaveChatsList,
    MessengerSaveCurrentActiveChatName,
    BlogSavePublicationsList,
    BlogSaveCurrentPublication,
    BlogSavedCurrentPublicationInQueue,
    BlogSavePublicationChoicePanelLastQuestionText,
    GpsSaveCurrentTravelData,
    GpsSaveTravelInQueue,
    GpsSaveLastLine,
    GenericTimerSaveCurrentGenericTimerData,
    GenericTimerSaveGenericTimerInQueue,
    GenericTimerSaveLastLine,
    SoundSaveCurrentTrack,
    SoundSaveIsSoundEnabled,
    PushNotificationsSavePushNotificationState,
    OfflineSaveLastTimeOnline,
    LanguageSaveChosenLanguage,
    ReadingSaveTextSpeed,
    ReadingSaveAutoAdvance,
    ReadingSaveAutoAdvanceDelay,
    ReadingSaveSkipReadText,
    ReadingSaveBackButton,
    WindowSaveWindowPlacement,
    DisplaySaveTextSize,
    DisplaySaveHighContrast,
    SpeechSaveSelfVoicing,
    ReadingSaveReadLines};
}  // namespace SaveKeys

}  // namespace game
