/*
 * Builds a Markdown reference from the game's command table and splices it into a document between
 * two markers. CommandSection reads the text now between them and WithCurrentCommands replaces it,
 * so comparing the section with CommandReference shows whether the document is current.
 */
#include "tools/reference/command_reference.hpp"

#include "game/story/command_table.hpp"

namespace tools::reference {
namespace {

// In a table cell a bare | would start another cell and a newline would end the row, so "a|b"
// becomes "a\|b".
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += "\\|";
    else if (c == '\n') out += "<br>";
    else out += c;
  }
  return out;
}

}  // namespace

std::string CommandReference() {
  std::string out;
  for (const auto& info : game::AllCommands()) {
    out += "### `" + std::string(info.Name) + "`\n\n" + std::string(info.Summary) + "\n\n";
    if (info.Parameters.empty()) {
      out += "No parameters.\n\n";
    } else {
      out += "| # | parameter | holds |\n|---|---|---|\n";
      for (size_t i = 0; i < info.Parameters.size(); ++i) {
        const auto& parameter = info.Parameters[i];
        out += "| " + std::to_string(i + 1) + " | " + std::string(parameter.Name) + " | " + Escaped(parameter.Meaning) + " |\n";
      }
      out += "\n";
    }
    if (info.Shape == game::CommandInfo::Form::Block) {
      out += "A block: the opening line holds its first line; the lines after it belong to the block up to the first "
             "line holding `)$`, which ends it and adds nothing.\n\n";
    }
    out += "```\n" + std::string(info.Example) + "\n```\n\n";
  }
  return out;
}

// An empty result can mean missing or reversed markers as well as an empty section.
std::string CommandSection(const std::string& document) {
  auto begin = document.find(SectionBegin);
  auto end = document.find(SectionEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) return {};
  // The extra 1 steps over the newline that ends the marker's line.
  begin += SectionBegin.size() + 1;
  return begin <= end ? document.substr(begin, end - begin) : std::string();
}

std::string WithCurrentCommands(const std::string& document) {
  auto begin = document.find(SectionBegin);
  auto end = document.find(SectionEnd);
  // Without both markers in order the document comes back unchanged.
  if (begin == std::string::npos || end == std::string::npos || end < begin) return document;
  begin += SectionBegin.size() + 1;
  // Both markers are kept, so the result can be updated again.
  return document.substr(0, begin) + CommandReference() + document.substr(end);
}

}  // namespace tools::reference
