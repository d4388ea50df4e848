/*
 * Converts story log entries to and from JSON, where reading replaces whatever does not fit with
 * defaults, so one damaged field does not cost the rest of the entry.
 */
#include "game/core/types/log_line_json.hpp"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// The type check comes before get, which would throw on a number or null.
std::string TextField(const nlohmann::json& json, const char* name) {
  const auto found = json.find(name);
  return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

void to_json(nlohmann::json& json, const LogLine& line) {
  json = nlohmann::json{{"LineType", static_cast<std::int32_t>(line.LineType)},
                        {"MessageForm",
                         {{"MemberName", line.MessageForm.MemberName},
                          {"MessageText", line.MessageForm.MessageText}}}};
}

void from_json(const nlohmann::json& json, LogLine& line) {
  line = LogLine{};
  if (!json.is_object()) return;
  if (const auto type = json.find("LineType"); type != json.end() && type->is_number_integer()) {
    // Read as 64 bits so that the test sees the whole number: 4294967297 cut to 32 bits would
    // become 1 and pass as Line.
    const auto number = type->get<std::int64_t>();
    if (number == 1 || number == 2) line.LineType = static_cast<StoryLogLineType>(number);
  }
  if (const auto form = json.find("MessageForm"); form != json.end() && form->is_object()) {
    line.MessageForm.MemberName = TextField(*form, "MemberName");
    line.MessageForm.MessageText = TextField(*form, "MessageText");
  }
}

}  // namespace game
