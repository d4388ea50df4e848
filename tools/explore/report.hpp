#pragma once

#include <string>

#include "tools/explore/chapter_build.hpp"
#include "tools/explore/explorer.hpp"

// What the branch explorer tells an author about one chapter: a text report whose places read
// "chapters/chapter_01.ink:12:" as compilers print them, and the chapter's graph for Graphviz dot.
namespace tools::explore {

struct LineCount {
  size_t Reached = 0;
  size_t Total = 0;
};

// The .ink lines that hold shown text, and how many of them a path reached.
LineCount CountLines(const BuiltChapter& chapter, const ChapterExploration& exploration);

std::string TextReport(const BuiltChapter& chapter, const ChapterExploration& exploration);

// Knots (boxes; never reached: dashed and grey), the choices offered in each (ellipses), the
// endings and dead ends, joined as the paths went.
std::string DotGraph(const BuiltChapter& chapter, const ChapterExploration& exploration);

}  // namespace tools::explore
