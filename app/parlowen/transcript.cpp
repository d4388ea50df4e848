#include "app/parlowen/transcript.hpp"

#include <nlohmann/json.hpp>

namespace parlowen {

namespace {

// Text from the game is UTF-8, but a damaged sheet could hold anything: never throw on it.
std::string Dump(const nlohmann::ordered_json& event) {
  return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void Transcript::Write(const std::string& json) {
  out_ << json << '\n';
  out_.flush();
}

void Transcript::Line(std::string_view mode, std::string_view speaker, std::string_view text) {
  ++lines_;
  lastOffer_.clear();
  Write(Dump({{"event", "line"}, {"mode", mode}, {"speaker", speaker}, {"text", text}}));
}

void Transcript::Choices(std::string_view mode, const std::vector<std::string>& options) {
  std::string event = Dump({{"event", "choices"}, {"mode", mode}, {"options", options}});
  if (event == lastOffer_) return;
  lastOffer_ = event;
  Write(event);
}

void Transcript::Choose(int index) {
  lastOffer_.clear();
  Write(Dump({{"event", "choose"}, {"index", index}}));
}

void Transcript::Panel(std::string_view panel, bool shown) {
  Write(Dump({{"event", "panel"}, {"panel", panel}, {"shown", shown}}));
}

void Transcript::State(std::string_view state) { Write(Dump({{"event", "state"}, {"state", state}})); }

void Transcript::Mode(std::string_view mode) { Write(Dump({{"event", "mode"}, {"mode", mode}})); }

void Transcript::End(std::string_view reason) {
  if (ended_) return;
  ended_ = true;
  Write(Dump({{"event", "end"}, {"reason", reason}}));
}

}  // namespace parlowen
