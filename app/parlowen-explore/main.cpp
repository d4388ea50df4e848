// parlowen-explore: plays every path of the campaign's chapters and tells what no path reaches.
//
//   parlowen-explore [--content DIR] [--out DIR] [--limit N] [CHAPTER...]
//
// DIR is laid out like content/ (default: the repository's). The chapters are played in campaign
// order up to the last one asked for (all by default), each from every set of carried variables
// the chapter before it can end with, so a branch chosen by an earlier chapter is played too. The
// report of each chapter asked for goes to standard output; with --out, also DIR/<chapter>.txt,
// the graph DIR/<chapter>.dot and, when Graphviz dot is installed, DIR/<chapter>.svg. The last
// line is "explore: R/T lines reached, D dead ends, E errors". Exit 0 when no path met a dead end
// or an error, 1 when one did or a chapter could not be built, 2 for a wrong option.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/process.hpp"
#include "tools/explore/chapter_build.hpp"
#include "tools/explore/explorer.hpp"
#include "tools/explore/report.hpp"
#include "tools/lint/content_records.hpp"

namespace fs = std::filesystem;
namespace explore = tools::explore;

namespace {

constexpr int kClean = 0;
constexpr int kFound = 1;
constexpr int kBadOption = 2;
constexpr std::string_view kUsage =
    "usage: parlowen-explore [--content DIR] [--out DIR] [--limit N] [CHAPTER...]\n";

int Usage(std::string_view problem) {
  std::cerr << "parlowen-explore: " << problem << "\n" << kUsage;
  return kBadOption;
}

// A folder of our own for the compiled chapters, removed when the run ends.
class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "parlowen-explore-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~WorkFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  fs::path path;
};

bool WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = PARLOWEN_CONTENT_DIR;
  fs::path out;
  size_t limit = explore::kDefaultStateLimit;
  std::vector<std::string> asked;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if ((argument == "--content" || argument == "--out" || argument == "--limit") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (argument == "--content") content = value;
      if (argument == "--out") out = value;
      if (argument == "--limit") {
        try {
          size_t used = 0;
          const long long parsed = std::stoll(value, &used);
          if (used != value.size() || parsed < 1) throw std::invalid_argument(value);
          limit = static_cast<size_t>(parsed);
        } catch (const std::exception&) {
          return Usage("--limit takes a number of states above 0, not " + value);
        }
      }
    } else if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      return kClean;
    } else if (!argument.empty() && argument[0] == '-') {
      return Usage("unknown option " + std::string(argument));
    } else {
      asked.push_back(fs::path(argument).stem().string());
    }
  }
  std::error_code error;
  if (!fs::is_directory(content, error)) return Usage("no content folder " + content.string());
  const auto campaign = tools::lint::ReadCampaignOrder(content);
  if (!campaign || campaign->empty()) {
    return Usage(content.string() + "/chapters/chapters.cmake gives no chapters");
  }
  if (asked.empty()) asked = *campaign;
  size_t last = 0;
  for (const std::string& name : asked) {
    const auto found = std::find(campaign->begin(), campaign->end(), name);
    if (found == campaign->end()) return Usage("no chapter " + name + " in the campaign");
    last = std::max(last, static_cast<size_t>(found - campaign->begin()));
  }
  if (!out.empty() && !fs::is_directory(out, error) && !fs::create_directories(out, error)) {
    return Usage("cannot make the folder " + out.string());
  }
  WorkFolder work;
  if (work.path.empty()) {
    std::cerr << "parlowen-explore: no temporary folder can be made\n";
    return kFound;
  }
  const auto dot = engine::FindProgram("dot");

  size_t reached = 0, total = 0, deadEnds = 0, errors = 0;
  bool failed = false;
  std::vector<explore::CarriedValues> previous;
  for (size_t index = 0; index <= last; ++index) {
    const std::string& name = (*campaign)[index];
    const bool reported = std::find(asked.begin(), asked.end(), name) != asked.end();
    explore::ChapterExploration exploration;
    try {
      const auto chapter = explore::BuildChapter(content / "chapters" / (name + ".ink"), work.path);
      exploration = explore::ExploreChapter(chapter, {static_cast<int>(index), previous}, limit);
      if (reported) {
        const std::string report = explore::TextReport(chapter, exploration);
        std::cout << report;
        const auto lines = explore::CountLines(chapter, exploration);
        reached += lines.Reached;
        total += lines.Total;
        deadEnds += exploration.DeadEnds.size();
        errors += exploration.Errors.size();
        if (!out.empty()) {
          const fs::path graph = out / (name + ".dot");
          if (!WriteFile(out / (name + ".txt"), report) ||
              !WriteFile(graph, explore::DotGraph(chapter, exploration))) {
            std::cerr << "parlowen-explore: cannot write into " << out.string() << "\n";
            failed = true;
          } else if (dot) {
            const auto status = engine::RunProgram(
                {*dot, "-Tsvg", graph.string(), "-o", (out / (name + ".svg")).string()});
            if (!status || *status != 0) {
              std::cerr << "parlowen-explore: dot could not draw " << graph.string() << "\n";
              failed = true;
            }
          } else {
            std::cerr << "parlowen-explore: Graphviz dot is not installed; " << graph.string()
                      << " is not drawn\n";
          }
        }
      }
    } catch (const explore::ExploreError& e) {
      std::cerr << "parlowen-explore: " << e.what() << "\n";
      failed = true;
    } catch (const std::exception& e) {
      std::cerr << "parlowen-explore: " << name << ": " << e.what() << "\n";
      failed = true;
    }
    // The next chapter starts from these ends; without any it would start from its own values and
    // report the branches of those alone as if they were all the campaign can reach.
    if (index < last) {
      const std::string source = "chapters/" + name + ".ink";
      const std::string& next = (*campaign)[index + 1];
      if (exploration.StatesLeft > 0 && exploration.Ends.empty()) {
        std::cout << source << ": error: the limit of " << limit
                  << " states was reached before any path came to the end, so " << next
                  << " cannot be played from it (raise it with --limit)\n";
        failed = true;
      } else if (exploration.StatesLeft > 0) {
        std::cout << source << ": warning: the limit of " << limit << " states was reached, so "
                  << next << " starts from " << exploration.Ends.size()
                  << " of its ends only (raise it with --limit)\n";
      } else if (exploration.Ends.empty()) {
        std::cout << source << ": warning: no path comes to the plain end that opens " << next
                  << ", so it is played from its own values\n";
      }
    }
    previous = std::move(exploration.Ends);
  }
  std::cout << "explore: " << reached << "/" << total << " lines reached, " << deadEnds
            << " dead end" << (deadEnds == 1 ? "" : "s") << ", " << errors << " error"
            << (errors == 1 ? "" : "s") << "\n";
  return failed || deadEnds > 0 || errors > 0 ? kFound : kClean;
}
