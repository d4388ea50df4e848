#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// One chapter made ready for the branch explorer: its .ink compiled with the pinned compiler, its
// texts coded as the content build codes them, and the sheets that turn the codes back into text
// and into the .ink lines they were written on.
namespace tools::explore {

class ExploreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BuiltChapter {
  std::string Name;          // chapter_01
  std::string SourceName;    // chapters/chapter_01.ink, as the sheets name it
  std::string CodedScript;   // compiled JSON with every text replaced by its code
  std::map<std::string, std::string> Texts;  // code -> Russian text
  std::map<std::string, int> CodeLines;      // code -> .ink line
  std::vector<std::string> SourceLines;      // the .ink source, line by line
  std::vector<std::string> Knots;            // knots in compiled order, functions left out

  // The text a player reads for a coded line (bare codes and marked pieces looked up).
  std::string Readable(const std::string& codedText) const;
  // The codes a coded line holds.
  std::vector<std::string> CodesIn(const std::string& codedText) const;
};

// Compiles `inkSource` into `workFolder` (the compiler and the source map run as programs, without
// a shell) and codes it. A chapter that does not compile or cannot be coded is an ExploreError.
BuiltChapter BuildChapter(const std::filesystem::path& inkSource,
                          const std::filesystem::path& workFolder);

// The knots of a compiled script, in the order the compiler wrote them.
std::vector<std::string> KnotsOf(const std::string& compiledScript);

}  // namespace tools::explore
