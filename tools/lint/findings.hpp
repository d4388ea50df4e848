#pragma once

#include <string>
#include <vector>

// What parlowen-lint reports: one finding a mistake, placed as compilers place theirs.
namespace tools::lint {

enum class Severity { Warning, Error };

struct Finding {
  std::string File;
  int Line = 0;    // from 1; 0 when the mistake concerns the whole file
  int Column = 0;  // from 1, in characters
  Severity Level = Severity::Error;
  std::string Message;
};

// "file:line:col: severity: message".
std::string FormatFinding(const Finding& finding);
// A JSON array of {"file", "line", "column", "severity", "message"}.
std::string FindingsJson(const std::vector<Finding>& findings);

}  // namespace tools::lint
