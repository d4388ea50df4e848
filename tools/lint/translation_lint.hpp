#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/lint/findings.hpp"

// The English column of the built sheets: every code of a chapter sheet and every name of the
// names sheet without an English text is a warning at the .ink line (or the names.txt row) it
// comes from, since a player who picks English would meet the Russian text there.
namespace tools::lint {

// `translation` is the built Translation folder (<folder>/<chapter>/<chapter>_localization.txt,
// <chapter>_source_lines.txt, <folder>/localization_names.txt); a chapter without a sheet there is
// left alone (the content build writes the sheets before it runs the lint).
void LintTranslations(const std::filesystem::path& content, const std::filesystem::path& translation,
                      const std::vector<std::string>& chapters, std::vector<Finding>& findings);

}  // namespace tools::lint
