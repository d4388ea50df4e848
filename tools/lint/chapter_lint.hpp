#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/lint/content_records.hpp"
#include "tools/lint/findings.hpp"

// The checks of one chapter's .ink source, line by line, as the game's line parser will read it:
// every command and its arguments against the records, the blocks of messages and comments,
// speakers against names.txt, lines whose ":" would be read as a speaker, the story mode set before
// the first line.
namespace tools::lint {

struct ChapterFacts {
  std::vector<std::pair<std::string, int>> Variables;  // VAR name, line
  int EndingLine = 0;                                   // first $SetEnding(...)$, 0 when none
  bool operator==(const ChapterFacts&) const = default;
};

ChapterFacts LintChapter(const std::string& displayName, const std::string& source, const ContentRecords& records,
                         std::vector<Finding>& findings);

// What the checks of the chapters after this one need of it (its variables, its first ending),
// read without checking it.
ChapterFacts FactsOf(const std::string& source);

// Every check of a folder laid out like content/: records, each chapter in campaign order, the
// variables carried from one chapter to the next, the chapters no path can reach.
// With `translation` (the built Translation folder), also every text the sheets hold without
// English (tools/lint/translation_lint.hpp).
// With `only`, just those chapters are checked, each with the variables carried into it and the
// endings before it (the other chapters are read for their facts alone): one saved chapter is
// checked again without the rest.
std::vector<Finding> LintContent(const std::filesystem::path& content,
                                 const std::filesystem::path& translation = {},
                                 const std::vector<std::string>& only = {});

}  // namespace tools::lint
