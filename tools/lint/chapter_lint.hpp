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
};

ChapterFacts LintChapter(const std::string& displayName, const std::string& source, const ContentRecords& records,
                         std::vector<Finding>& findings);

// Every check of a folder laid out like content/: records, each chapter in campaign order, the
// variables carried from one chapter to the next, the chapters no path can reach.
// With `translation` (the built Translation folder), also every text the sheets hold without
// English (tools/lint/translation_lint.hpp).
std::vector<Finding> LintContent(const std::filesystem::path& content,
                                 const std::filesystem::path& translation = {});

}  // namespace tools::lint
