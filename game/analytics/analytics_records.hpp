#pragma once

#include <string>

namespace game {

// Meant for the reserved keys "ASCOTD" and "ASCERT"; nothing fills or stores them yet.
struct ChapterData {
  std::string ChapterTag = {};
  int ChapterOpenedTimes = 0;
};

struct ChapterEndingData {
  std::string EndingTag = {};
  int EndingReachedTimes = 0;
};

}  // namespace game
