// parlowen-lint: every mistake of the content an author can make, found before a player meets it.
//
//   parlowen-lint [--json] [--content DIR] [--translation DIR] [--chapter NAME]...
//
// DIR is laid out like content/ (default: the repository's); --translation names the built
// Translation folder, whose texts without English are warnings; --chapter checks only that chapter
// (with what it carries from the chapters before), as the content build does for each chapter. One
// line a finding, "file:line:col: severity: message", as compilers print them, then a summary on
// standard error;
// --json prints the findings as a JSON array instead. Exit 0 when no error was found (warnings
// alone), 1 when one was, 2 for a wrong option.
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/lint/chapter_lint.hpp"

namespace {

constexpr int kClean = 0;
constexpr int kErrors = 1;
constexpr int kBadOption = 2;

int Usage(std::string_view problem) {
  std::cerr << "parlowen-lint: " << problem
            << "\nusage: parlowen-lint [--json] [--content DIR] [--translation DIR] [--chapter "
               "NAME]...\n";
  return kBadOption;
}

}  // namespace

int main(int argc, char** argv) {
  bool json = false;
  std::filesystem::path content = PARLOWEN_CONTENT_DIR;
  std::filesystem::path translation;
  std::vector<std::string> chapters;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--json") {
      json = true;
    } else if (argument == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else if (argument.rfind("--content=", 0) == 0) {
      content = std::string(argument.substr(10));
    } else if (argument == "--translation" && i + 1 < argc) {
      translation = argv[++i];
    } else if (argument == "--chapter" && i + 1 < argc) {
      chapters.emplace_back(argv[++i]);
    } else if (argument == "--help" || argument == "-h") {
      std::cout << "usage: parlowen-lint [--json] [--content DIR] [--translation DIR] [--chapter "
                   "NAME]...\n";
      return kClean;
    } else {
      return Usage("unknown option " + std::string(argument));
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(content, error))
    return Usage("no content folder " + content.string());

  if (!translation.empty() && !std::filesystem::is_directory(translation, error))
    return Usage("no translation folder " + translation.string());
  const auto findings = tools::lint::LintContent(content, translation, chapters);
  size_t errors = 0;
  for (const auto& finding : findings) errors += finding.Level == tools::lint::Severity::Error;
  if (json) {
    std::cout << tools::lint::FindingsJson(findings) << "\n";
  } else {
    for (const auto& finding : findings) std::cout << tools::lint::FormatFinding(finding) << "\n";
  }
  std::cerr << "lint: " << errors << " error" << (errors == 1 ? "" : "s") << ", "
            << findings.size() - errors << " warning" << (findings.size() - errors == 1 ? "" : "s")
            << "\n";
  return errors > 0 ? kErrors : kClean;
}
