#include "app/parlowen/story_text.hpp"

#include <optional>
#include <string>

namespace parlowen {

namespace {

// How a mode marks its lines and its offers: a reader should know a chat from the room.
std::string_view Mark(std::string_view mode) {
  if (mode == "Messenger") return "[chat] ";
  if (mode == "Blog") return "[blog] ";
  return "";
}

std::string_view OfferHeading(std::string_view mode) {
  if (mode == "Messenger") return "[chat] answers:";
  if (mode == "Blog") return "[blog] phrases:";
  return "";
}

// The waits and scenes with no lines of their own, told in one line when they begin.
std::string_view ModeNote(std::string_view mode) {
  if (mode == "Traveling") return "[journey]";
  if (mode == "GenericTimer") return "[waiting]";
  if (mode == "Cutscene") return "[cutscene]";
  return "";
}

class StoryText : public TranscriptWriter {
 public:
  StoryText(std::ostream& out, bool offersAtOnce) : out_(out), offersAtOnce_(offersAtOnce) {}

  void Chapter(int index, std::string_view title, bool resumed) override {
    Settle();
    out_ << "\n== Chapter " << index + 1;
    if (!title.empty()) out_ << ": " << title;
    if (resumed) out_ << " (resumed)";
    out_ << " ==\n\n";
    out_.flush();
  }

  void Line(std::string_view mode, std::string_view speaker, std::string_view text) override {
    Settle();
    out_ << Mark(mode);
    if (!speaker.empty()) out_ << speaker << ": ";
    out_ << text << '\n';
    out_.flush();
  }

  void Choices(std::string_view mode, const std::vector<std::string>& options) override {
    Settle();
    offer_ = Offer{std::string(mode), options};
    if (offersAtOnce_) WriteOffer(std::nullopt);
  }

  void Messages(std::string_view chat, const std::vector<ChatMessage>& messages) override {
    Settle();
    for (const ChatMessage& message : messages)
      out_ << "[chat " << chat << "] " << message.speaker << ": " << message.text << '\n';
    out_.flush();
  }

  // Comments come on their own clock, so one may land while an offer stands: the offer stays.
  void Comment(std::string_view post, const BlogComment& comment) override {
    EndCountdownLine();
    WriteComment(post, comment, 0);
    out_.flush();
  }

  void Choose(int index) override {
    if (!offer_) return;
    if (offersAtOnce_) {
      // The list is on the screen already: say which one was taken.
      if (index >= 0 && static_cast<size_t>(index) < offer_->options.size())
        out_ << "  > " << offer_->options[static_cast<size_t>(index)] << "\n\n";
    } else {
      WriteOffer(index);
    }
    offer_.reset();
    out_.flush();
  }

  void Panel(std::string_view, bool) override {}
  void State(std::string_view) override {}

  void Mode(std::string_view mode) override {
    if (const std::string_view note = ModeNote(mode); !note.empty()) {
      Settle();
      out_ << note << '\n';
      out_.flush();
    }
  }

  void Ending(std::string_view id) override {
    Settle();
    out_ << "\n== Ending: " << id << " ==\n\n";
    out_.flush();
  }

  void Countdown(std::string_view text) override {
    // Only for a person playing, on one line rewritten in place; a run that plays itself
    // passes its waits in a moment.
    if (!offersAtOnce_ || text.empty()) return;
    out_ << "\r  " << text << "   " << std::flush;
    countdownShown_ = true;
  }

  void End(std::string_view reason) override {
    Settle();
    out_ << (reason == "ending" ? "\n== The end ==\n"
                                : "\n(stopped: " + std::string(reason) + ")\n");
    out_.flush();
  }

 private:
  struct Offer {
    std::string mode;
    std::vector<std::string> options;
  };

  void WriteOffer(std::optional<int> taken) {
    if (const std::string_view heading = OfferHeading(offer_->mode); !heading.empty())
      out_ << heading << '\n';
    for (size_t i = 0; i < offer_->options.size(); ++i) {
      out_ << (taken && static_cast<size_t>(*taken) == i ? "  > " : "    ") << i + 1 << ". "
           << offer_->options[i] << '\n';
    }
    if (!offersAtOnce_) out_ << '\n';
  }

  // A reply stands under its comment, indented a step further.
  void WriteComment(std::string_view post, const BlogComment& comment, int depth) {
    out_ << "[comment " << post << "] " << std::string(2 * static_cast<size_t>(depth), ' ')
         << comment.speaker << ": " << comment.text << '\n';
    for (const BlogComment& reply : comment.replies) WriteComment(post, reply, depth + 1);
  }

  void EndCountdownLine() {
    if (countdownShown_) out_ << '\n';
    countdownShown_ = false;
  }

  // An offer that nobody took before the story moved on is still shown, unmarked.
  void Settle() {
    EndCountdownLine();
    if (offer_ && !offersAtOnce_) WriteOffer(std::nullopt);
    offer_.reset();
  }

  std::ostream& out_;
  bool offersAtOnce_;
  std::optional<Offer> offer_;
  bool countdownShown_ = false;
};

}  // namespace

std::unique_ptr<TranscriptWriter> StoryTextWriter(std::ostream& out, bool offersAtOnce) {
  return std::make_unique<StoryText>(out, offersAtOnce);
}

}  // namespace parlowen
