#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace parlowen {

// One way of writing what a run shows: the JSON lines that tools read, or the story as a
// person reads it (story_text.hpp). The transcript decides what is said; the writer how.
// One message of a block a chat receives: who sent it and what it says.
struct ChatMessage {
  std::string speaker;
  std::string text;
};

// A comment a reader leaves under a post, with the replies that come out with it.
struct BlogComment {
  std::string speaker;
  std::string text;
  std::vector<BlogComment> replies;
};

class TranscriptWriter {
 public:
  virtual ~TranscriptWriter() = default;
  virtual void Chapter(int index, std::string_view title, bool resumed) = 0;
  virtual void Line(std::string_view mode, std::string_view speaker, std::string_view text) = 0;
  virtual void Choices(std::string_view mode, const std::vector<std::string>& options) = 0;
  // Messages that reach a chat in one block, whether or not it is open (not counted as lines).
  virtual void Messages(std::string_view chat, const std::vector<ChatMessage>& messages) = 0;
  // A comment that appears under a published post (not counted as a line).
  virtual void Comment(std::string_view post, const BlogComment& comment) = 0;
  virtual void Choose(int index) = 0;
  virtual void Panel(std::string_view panel, bool shown) = 0;
  virtual void State(std::string_view state) = 0;
  virtual void Mode(std::string_view mode) = 0;
  virtual void Ending(std::string_view id) = 0;
  // What a countdown on the screen reads now (a journey, a timer, a queued post).
  virtual void Countdown(std::string_view) {}
  virtual void End(std::string_view reason) = 0;
};

// One JSON object a line, flushed as it goes so that a reader sees each line at once and a
// crash loses nothing already shown.
std::unique_ptr<TranscriptWriter> JsonLinesWriter(std::ostream& out);

// What a run shows, told to a writer: the chapters, the lines in every mode, the choices
// offered and taken, panels, game states, story modes, the ending and why the run ended.
class Transcript {
 public:
  // JSON lines on `out`.
  explicit Transcript(std::ostream& out) : Transcript(JsonLinesWriter(out)) {}
  explicit Transcript(std::unique_ptr<TranscriptWriter> writer) : writer_(std::move(writer)) {}

  // A chapter begins (or goes on, when resumed); `index` counts from 0 as the game does.
  void Chapter(int index, std::string_view title, bool resumed);
  void Line(std::string_view mode, std::string_view speaker, std::string_view text);
  // The same offer made again before anything was chosen or shown is written once.
  void Choices(std::string_view mode, const std::vector<std::string>& options);
  void Messages(std::string_view chat, const std::vector<ChatMessage>& messages);
  void Comment(std::string_view post, const BlogComment& comment);
  void Choose(int index);
  void Panel(std::string_view panel, bool shown);
  void State(std::string_view state);
  void Mode(std::string_view mode);
  // An ending is shown, by the id the chapter script gives it.
  void Ending(std::string_view id);
  // Told each frame while a countdown is on the screen; the writer hears of each change.
  void Countdown(std::string_view text);
  void End(std::string_view reason);

  size_t LinesWritten() const { return lines_; }
  bool Ended() const { return ended_; }

 private:
  std::unique_ptr<TranscriptWriter> writer_;
  size_t lines_ = 0;
  bool ended_ = false;
  bool offerStands_ = false;
  std::string lastOfferMode_;
  std::vector<std::string> lastOffer_;  // the last choices offered while they stand
  std::string lastCountdown_;
};

}  // namespace parlowen
