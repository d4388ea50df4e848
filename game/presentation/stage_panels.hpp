#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace game {

class CutscenePanel;
class EndingPanel;
class LogHolder;
class SoundSystemBehaviour;
class StoryLogPanel;
class UiBuilder;

// The full-screen panels, each as a hidden node under `parent` (the UI root), in the theme.
CutscenePanel& BuildCutscenePanel(engine::Node& parent, const UiBuilder& ui);
EndingPanel& BuildEndingPanel(engine::Node& parent, const UiBuilder& ui);
StoryLogPanel& BuildStoryLogPanel(engine::Node& parent, const UiBuilder& ui);

// The story log's column mirror: a node "Story Log Holder" under `parent` whose line objects go
// into the column of `panel` (built by BuildStoryLogPanel) or, without one, into a hidden
// column of its own.
LogHolder& BuildLogHolder(engine::Node& parent, StoryLogPanel* panel);

// The music: a node "Sound System Behaviour" under `parent` with the two sources and the
// tracks of "Sounds/Sounds List".
SoundSystemBehaviour& BuildSoundSystem(engine::Node& parent);

}  // namespace game
