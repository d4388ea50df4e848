#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Reads an authored text asset by resource path ("Translation/chapter_01/chapter_01_code"):
// nullopt when there is none.
using ResourceTextLoader =
    std::function<std::optional<std::string>(const std::string& resourcePath)>;

namespace ResourceFiles {
// Resource paths name files under the resources folder without their extension, as the
// engine's loader does; "<root>/<path>" itself, then with ".json" and ".txt", is read.
std::optional<std::string> ReadText(const std::filesystem::path& root,
                                    std::string_view resourcePath);
// A loader reading from `root`.
ResourceTextLoader LoaderFor(std::filesystem::path root);
// The files directly inside folder `folder` of `root` whose name ends in `extension`, as
// resource paths ("Chapters/chapter_01"), in natural name order: runs of digits compare by
// value, so "chapter_2" comes before "chapter_10".
std::vector<std::string> ListFolder(const std::filesystem::path& root, std::string_view folder,
                                    std::string_view extension);
// The natural order used by ListFolder.
bool NaturalLess(std::string_view a, std::string_view b);
}  // namespace ResourceFiles

}  // namespace game
