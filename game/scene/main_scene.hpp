#pragma once

#include <filesystem>

#include "engine/scene/object.hpp"

namespace engine {
class Button;
class Node;
class Scene;
}  // namespace engine

namespace game {

class BackKey;
class ChapterCompletePanel;
class ChapterSelectPanel;
class StoryManager;
class UIPanelSystem;

// The parts of the built scene that players (and automatic players) reach for.
struct MainScene {
  engine::Handle<engine::Node> uiRoot;
  engine::Handle<UIPanelSystem> panelSystem;
  engine::Handle<StoryManager> storyManager;
  engine::Handle<engine::Node> inPersonInput;
  engine::Handle<engine::Node> helloNextButton;
  engine::Handle<engine::Node> resumeButton;
  engine::Handle<engine::Node> chaptersButton;
  engine::Handle<ChapterSelectPanel> chapterSelect;
  engine::Handle<engine::Node> startChapterButton;
  engine::Handle<engine::Node> restartChapterButton;
  engine::Handle<engine::Node> resumeChapterButton;
  engine::Handle<engine::Node> restartYesButton;
  engine::Handle<ChapterCompletePanel> chapterComplete;
  engine::Handle<engine::Node> nextChapterButton;
  engine::Handle<engine::Node> quitToMenuButton;
  engine::Handle<BackKey> backKey;
};

// Builds the main scene in code: the scene-resident managers (the story driver, the panel
// system, the settings holders and a named place for each manager that another subsystem
// brings), the UI root with every panel, and the in-person scene. Looks come from the theme
// record under `resourcesRoot`. Meant as the scene composition of MainManager::StartGame.
MainScene BuildMainScene(engine::Scene& scene, const std::filesystem::path& resourcesRoot);

}  // namespace game
