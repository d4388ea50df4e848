#include "engine/assets/picture_size.hpp"

#include <cstdlib>
#include <regex>
#include <string>

#include "engine/files/atomic_file.hpp"

namespace engine {
namespace {

std::optional<std::pair<int, int>> PngSize(const std::string& data) {
  static const char signature[] = "\x89PNG\r\n\x1a\n";
  if (data.size() < 24 || data.compare(0, 8, signature, 8) != 0 || data.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  const auto word = [&](size_t at) {
    return (static_cast<unsigned char>(data[at]) << 24) |
           (static_cast<unsigned char>(data[at + 1]) << 16) |
           (static_cast<unsigned char>(data[at + 2]) << 8) |
           static_cast<unsigned char>(data[at + 3]);
  };
  return std::pair<int, int>{static_cast<int>(word(16)), static_cast<int>(word(20))};
}

std::optional<std::pair<int, int>> SvgSize(const std::string& data) {
  const size_t start = data.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  const size_t end = data.find('>', start);
  const std::string tag =
      data.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const auto attribute = [&](const char* name) -> std::optional<double> {
    const std::regex pattern(std::string("\\s") + name + "\\s*=\\s*[\"']\\s*([0-9.]+)");
    std::smatch match;
    if (!std::regex_search(tag, match, pattern)) return std::nullopt;
    return std::atof(match[1].str().c_str());
  };
  auto width = attribute("width");
  auto height = attribute("height");
  if (!width || !height) {
    std::smatch match;
    const std::regex viewBox(
        R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
    if (!std::regex_search(tag, match, viewBox)) return std::nullopt;
    width = std::atof(match[1].str().c_str());
    height = std::atof(match[2].str().c_str());
  }
  return std::pair<int, int>{static_cast<int>(*width + 0.5), static_cast<int>(*height + 0.5)};
}

}  // namespace

std::optional<std::pair<int, int>> ReadPictureSize(const std::filesystem::path& path) {
  const auto data = ReadWholeFile(path);
  if (!data) return std::nullopt;
  const std::string extension = path.extension().string();
  if (extension == ".png") return PngSize(*data);
  if (extension == ".svg") return SvgSize(*data);
  return std::nullopt;
}

}  // namespace engine
