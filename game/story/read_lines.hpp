#pragma once

#include <string>

namespace game {

// The in-person lines the player has been shown, per chapter, by the line's place in the story
// (its code in the chapter's script), kept across launches while skipping read text is on.
// A change reaches the disk with the store's next write (the next checkpoint or save), not at
// once: a line costs no write of its own.
namespace ReadLines {

bool IsRead(const std::string& chapter, const std::string& line);
void MarkRead(const std::string& chapter, const std::string& line);

}  // namespace ReadLines

}  // namespace game
