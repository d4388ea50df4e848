#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace parlowen {

// Writes what a run shows as JSON lines, one event an object, flushed as it goes so that a
// reader sees each line at once and a crash loses nothing already shown.
class Transcript {
 public:
  explicit Transcript(std::ostream& out) : out_(out) {}

  void Line(std::string_view mode, std::string_view speaker, std::string_view text);
  // The same offer made again before anything was chosen or shown is written once.
  void Choices(std::string_view mode, const std::vector<std::string>& options);
  void Choose(int index);
  void Panel(std::string_view panel, bool shown);
  void State(std::string_view state);
  void Mode(std::string_view mode);
  void End(std::string_view reason);

  size_t LinesWritten() const { return lines_; }
  bool Ended() const { return ended_; }

 private:
  void Write(const std::string& json);
  std::ostream& out_;
  size_t lines_ = 0;
  bool ended_ = false;
  std::string lastOffer_;  // the last choices event while it stands
};

}  // namespace parlowen
