/*
 * Turns findings into text, either one line each in the file:line:column style or all together as
 * a JSON array.
 */
#include "tools/lint/findings.hpp"

#include <nlohmann/json.hpp>

namespace tools::lint {
namespace {

const char* SeverityName(Severity level) { return level == Severity::Error ? "error" : "warning"; }

}  // namespace

std::string FormatFinding(const Finding& f) {
  return f.File + ":" + std::to_string(f.Line) + ":" + std::to_string(f.Column) + ": " + SeverityName(f.Level) + ": " +
         f.Message;
}

std::string FindingsJson(const std::vector<Finding>& findings) {
  // Starting from an array makes no findings print as [] instead of null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& f : findings) {
    list.push_back({{"file", f.File}, {"line", f.Line}, {"column", f.Column}, {"severity", SeverityName(f.Level)},
                    {"message", f.Message}});
  }
  // Invalid UTF-8 in a message becomes the replacement character; the default handler would throw.
  return list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tools::lint
