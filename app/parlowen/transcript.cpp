/*
 * Filters a run's events and passes them to a writer, one of which prints each event as a JSON
 * object. Transcript holds the state: the standing offer, the last countdown, the line count and
 * whether the run ended. It drops repeats before they reach the writer, which keeps nothing
 * between calls here. A call goes straight through to the stream, so output follows call order.
 */
#include "app/parlowen/transcript.hpp"

#include <nlohmann/json.hpp>

namespace parlowen {

namespace {

// Countdown is not overridden, so the base's empty version runs and countdowns leave no JSON line.
class JsonLines : public TranscriptWriter {
 public:
  explicit JsonLines(std::ostream& out) : out_(out) {}

  void Chapter(int index, std::string_view title, bool resumed) override {
    Write({{"event", "chapter"}, {"index", index}, {"title", title}, {"resumed", resumed}});
  }
  void Line(std::string_view mode, std::string_view speaker, std::string_view text) override {
    Write({{"event", "line"}, {"mode", mode}, {"speaker", speaker}, {"text", text}});
  }
  void Choices(std::string_view mode, const std::vector<std::string>& options) override {
    Write({{"event", "choices"}, {"mode", mode}, {"options", options}});
  }
  void Messages(std::string_view chat, const std::vector<ChatMessage>& messages) override {
    // Made an array explicitly, since a default json value is null and would print as null when
    // nothing is added.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ChatMessage& message : messages)
      list.push_back({{"speaker", message.speaker}, {"text", message.text}});
    Write({{"event", "messages"}, {"chat", chat}, {"messages", list}});
  }
  void Comment(std::string_view post, const BlogComment& comment) override {
    nlohmann::ordered_json event = {{"event", "comment"}, {"post", post}};
    // update adds the comment's keys after "event" and "post"; ordered_json keeps that order in
    // the output.
    event.update(CommentJson(comment));
    Write(event);
  }
  void Choose(int index) override { Write({{"event", "choose"}, {"index", index}}); }
  void Panel(std::string_view panel, bool shown) override {
    Write({{"event", "panel"}, {"panel", panel}, {"shown", shown}});
  }
  void State(std::string_view state) override { Write({{"event", "state"}, {"state", state}}); }
  void Mode(std::string_view mode) override { Write({{"event", "mode"}, {"mode", mode}}); }
  void Ending(std::string_view id) override { Write({{"event", "ending"}, {"id", id}}); }
  void End(std::string_view reason) override { Write({{"event", "end"}, {"reason", reason}}); }

 private:
  static nlohmann::ordered_json CommentJson(const BlogComment& comment) {
    nlohmann::ordered_json replies = nlohmann::ordered_json::array();
    // Replies nest to whatever depth they have; a comment without replies gets an empty array,
    // which ends the recursion.
    for (const BlogComment& reply : comment.replies) replies.push_back(CommentJson(reply));
    return {{"speaker", comment.speaker}, {"text", comment.text}, {"replies", replies}};
  }
  // Indent -1 keeps the object on one line, and line breaks inside strings are escaped, so each
  // newline written ends an event.
  void Write(const nlohmann::ordered_json& event) {
    // Text from the game is UTF-8, but a damaged sheet could hold anything: never throw on it.
    out_ << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
  }
  std::ostream& out_;
};

}  // namespace

std::unique_ptr<TranscriptWriter> JsonLinesWriter(std::ostream& out) {
  return std::make_unique<JsonLines>(out);
}

void Transcript::Chapter(int index, std::string_view title, bool resumed) {
  offerStands_ = false;
  writer_->Chapter(index, title, resumed);
}

void Transcript::Line(std::string_view mode, std::string_view speaker, std::string_view text) {
  ++lines_;
  offerStands_ = false;
  writer_->Line(mode, speaker, text);
}

void Transcript::Choices(std::string_view mode, const std::vector<std::string>& options) {
  // A, B offered twice in one mode is written once; after a Line, Choose or Chapter it is written
  // again. Other events leave the offer standing.
  if (offerStands_ && lastOfferMode_ == mode && lastOffer_ == options) return;
  offerStands_ = true;
  lastOfferMode_ = mode;
  lastOffer_ = options;
  writer_->Choices(mode, options);
}

void Transcript::Messages(std::string_view chat, const std::vector<ChatMessage>& messages) {
  if (!messages.empty()) writer_->Messages(chat, messages);
}

void Transcript::Comment(std::string_view post, const BlogComment& comment) {
  writer_->Comment(post, comment);
}

void Transcript::Choose(int index) {
  offerStands_ = false;
  writer_->Choose(index);
}

void Transcript::Panel(std::string_view panel, bool shown) { writer_->Panel(panel, shown); }

void Transcript::State(std::string_view state) { writer_->State(state); }

void Transcript::Mode(std::string_view mode) { writer_->Mode(mode); }

void Transcript::Ending(std::string_view id) { writer_->Ending(id); }

void Transcript::Countdown(std::string_view text) {
  // Readings "12", "12", "11" reach the writer as two calls. The remembered text starts empty, so
  // an empty first reading is dropped.
  if (text == lastCountdown_) return;
  lastCountdown_ = text;
  writer_->Countdown(text);
}

void Transcript::End(std::string_view reason) {
  // The first reason wins; later calls write nothing.
  if (ended_) return;
  ended_ = true;
  writer_->End(reason);
}

}  // namespace parlowen
