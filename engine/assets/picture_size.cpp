#include "engine/assets/picture_size.hpp"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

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

// The size of an SVG picture from its opening tag, read by hand: a pattern compiled for every
// picture cost a fifth of the game's start-up.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

class TagReader {
 public:
  TagReader(std::string_view tag, size_t at) : tag_(tag), at_(at) {}

  void SkipSpaces() {
    while (at_ < tag_.size() && IsSpace(tag_[at_])) ++at_;
  }
  bool Take(char c) {
    if (at_ >= tag_.size() || tag_[at_] != c) return false;
    ++at_;
    return true;
  }
  // `="` or `='` with white space around the equals sign and after the quote.
  bool TakeValueStart() {
    SkipSpaces();
    if (!Take('=')) return false;
    SkipSpaces();
    if (!Take('"') && !Take('\'')) return false;
    SkipSpaces();
    return true;
  }
  // A run of digits and dots (and minus signs when `signedNumber`); nothing when there is none.
  std::optional<double> TakeNumber(bool signedNumber) {
    const size_t from = at_;
    while (at_ < tag_.size() && (std::isdigit(static_cast<unsigned char>(tag_[at_])) ||
                                 tag_[at_] == '.' || (signedNumber && tag_[at_] == '-')))
      ++at_;
    if (at_ == from) return std::nullopt;
    return std::atof(std::string(tag_.substr(from, at_ - from)).c_str());
  }
  // At least one white space character or comma.
  bool TakeSeparator() {
    const size_t from = at_;
    while (at_ < tag_.size() && (IsSpace(tag_[at_]) || tag_[at_] == ',')) ++at_;
    return at_ > from;
  }

 private:
  std::string_view tag_;
  size_t at_;
};

// The value of the first attribute `name` (after white space) whose value starts with a number.
std::optional<double> NumberAttribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !IsSpace(tag[at - 1])) continue;
    TagReader reader(tag, at + name.size());
    if (!reader.TakeValueStart()) continue;
    if (auto number = reader.TakeNumber(false)) return number;
  }
  return std::nullopt;
}

// The width and height of the first viewBox of four numbers.
std::optional<std::pair<double, double>> ViewBoxSize(std::string_view tag) {
  constexpr std::string_view name = "viewBox";
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    TagReader reader(tag, at + name.size());
    if (!reader.TakeValueStart() || !reader.TakeNumber(true) || !reader.TakeSeparator() ||
        !reader.TakeNumber(true) || !reader.TakeSeparator())
      continue;
    const auto width = reader.TakeNumber(false);
    if (!width || !reader.TakeSeparator()) continue;
    if (const auto height = reader.TakeNumber(false)) return std::pair{*width, *height};
  }
  return std::nullopt;
}

std::optional<std::pair<int, int>> SvgSize(const std::string& data) {
  const size_t start = data.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  const size_t end = data.find('>', start);
  const std::string_view tag = std::string_view(data).substr(
      start, end == std::string::npos ? std::string_view::npos : end - start);
  auto width = NumberAttribute(tag, "width");
  auto height = NumberAttribute(tag, "height");
  if (!width || !height) {
    const auto box = ViewBoxSize(tag);
    if (!box) return std::nullopt;
    width = box->first;
    height = box->second;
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
