/*
 * Maps resource paths without extensions to file contents and lists folders with numbers sorted by
 * value. ReadText tries a few file names in turn and returns the first that can be read, and
 * LoaderFor binds it to one root. ListFolder returns paths that ReadText accepts under the same
 * root.
 */
#include "game/core/resource_files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace game::ResourceFiles {
namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  // A folder that shares the asset's name fails here, so ReadText goes on to the next extension.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> ReadText(const std::filesystem::path& root,
                                    std::string_view resourcePath) {
  if (resourcePath.empty()) return std::nullopt;
  const std::filesystem::path base = root / std::filesystem::path(std::string(resourcePath));
  for (const char* extension : {"", ".json", ".txt"}) {
    std::filesystem::path candidate = base;
    // Appending keeps a dot already in the name: "notes.v2" becomes "notes.v2.json", where
    // replacing the extension would lose ".v2".
    candidate += extension;
    if (auto text = ReadFile(candidate)) return text;
  }
  return std::nullopt;
}

ResourceTextLoader LoaderFor(std::filesystem::path root) {
  return [root = std::move(root)](const std::string& resourcePath) {
    return ReadText(root, resourcePath);
  };
}

bool NaturalLess(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      size_t endA = i, endB = j;
      while (endA < a.size() && IsDigit(a[endA])) ++endA;
      while (endB < b.size() && IsDigit(b[endB])) ++endB;
      // Compare the numbers without leading zeros: first by length, then digit by digit.
      size_t startA = i, startB = j;
      while (startA + 1 < endA && a[startA] == '0') ++startA;
      while (startB + 1 < endB && b[startB] == '0') ++startB;
      const std::string_view numberA = a.substr(startA, endA - startA);
      const std::string_view numberB = b.substr(startB, endB - startB);
      // Without leading zeros the longer run is the larger number, so "10" follows "9" with no
      // conversion to an integer that could overflow.
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      // Equal numbers may differ in length, as "007" and "7" do, so each side skips its own run.
      i = endA;
      j = endB;
      continue;
    }
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
  // Equal up to leading zeros: fall back to plain order so the sort is strict and stable.
  return a < b;
}

std::vector<std::string> ListFolder(const std::filesystem::path& root, std::string_view folder,
                                    std::string_view extension) {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path directory = root / std::filesystem::path(std::string(folder));
  // A folder that cannot be opened sets the error and gives an empty list.
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    // An error here costs only this entry, because increment overwrites it before the loop
    // condition looks at it.
    if (!it->is_regular_file(error)) continue;
    const std::filesystem::path& path = it->path();
    if (path.extension().string() != extension) continue;
    names.push_back(path.stem().string());
  }
  // Directory iteration has no specified order, so the sort is what makes the result repeatable.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (std::string& name : names) name = prefix + name;
  return names;
}

}  // namespace game::ResourceFiles
