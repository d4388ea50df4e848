/*
 * Checks the campaign's ink chapters against the names, pictures, sounds and other records the
 * content folder holds, and collects what it finds in one list. Each chapter to be checked is
 * walked line by line by a linter that remembers the open message block, the brace depth and
 * whether a story mode was set, so lines must come in order from the first. A chapter left out of
 * the check is only scanned for its variables and its ending. These facts are then compared across
 * the chapters in campaign order, and translations come last, if a folder for them is given.
 */
#include "tools/lint/chapter_lint.hpp"

#include "tools/lint/translation_lint.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <regex>
#include <sstream>

#include "game/localization/string_utilities.hpp"
#include "game/localization/tools/script_texts.hpp"
#include "game/story/command_table.hpp"

namespace tools::lint {
namespace {

namespace fs = std::filesystem;
using game::CommandInfo;
using game::ParameterKind;

// [SECTION] Text helpers

// The column (from 1, in characters) of a byte offset of a UTF-8 line.
int ColumnOf(std::string_view line, size_t offset) {
  int column = 1;
  for (size_t i = 0; i < offset && i < line.size(); ++i) {
    // Continuation bytes do not count. In a line that opens with three Cyrillic letters and a
    // colon, the colon is at byte 6 and in column 4.
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

// The Levenshtein distance, kept in a single row: before round i, row[j] is the distance from the
// first i - 1 bytes of `a` to the first j bytes of `b`. It compares bytes, so one added Cyrillic
// letter counts as two edits.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // row[j] is about to be overwritten, but the next column still needs its old value as the
      // diagonal.
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// ", did you mean «x»?" for the nearest candidate within two edits; empty otherwise.
std::string Suggestion(std::string_view wrong, const std::vector<std::string>& candidates) {
  std::string best;
  // One more than the largest distance accepted. The comparison is strict, so of equally near
  // candidates the first one stays.
  size_t bestDistance = 3;
  for (const auto& candidate : candidates) {
    size_t distance = EditDistance(wrong, candidate);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best.empty() ? "" : "; did you mean \"" + best + "\"?";
}

std::string List(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
  return out.empty() ? "none" : out;
}

// True when a tag contains `wanted` anywhere, so part of a tag is enough. An empty `wanted` is
// found in any tag, which is why callers that refuse an empty value test for it themselves.
bool AnyHolds(const std::vector<std::string>& tags, const std::string& wanted) {
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return tag.find(wanted) != std::string::npos; });
}

// The line without an ink comment ("// ..." to its end); `inComment` carries a "/* ... */" across lines.
std::string WithoutComments(const std::string& line, bool& inComment) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (inComment) {
      if (line.compare(i, 2, "*/") == 0) {
        inComment = false;
        ++i;
      }
      out += ' ';  // keeps the columns of what follows
      continue;
    }
    if (line.compare(i, 2, "/*") == 0) {
      inComment = true;
      out += "  ";
      ++i;
      continue;
    }
    if (line.compare(i, 2, "//") == 0 && (i == 0 || line[i - 1] != ':')) break;
    out += line[i];
  }
  return out;
}

// Walks a script line by line (numbered from 1, a Windows line end dropped), handing each line as
// written and without its comments; both the full check and the cheap facts scan read it so.
template <typename Visit>
void ForEachScriptLine(const std::string& source, Visit visit) {
  std::istringstream lines(source);
  // Lives as long as the walk, since a block comment may run over many lines.
  bool inComment = false;
  int number = 0;
  for (std::string raw; std::getline(lines, raw);) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    visit(number, raw, WithoutComments(raw, inComment));
  }
}

// "VAR name =" at the start of a line.
const std::regex& VariableDeclaration() {
  // Compiled once, on first use. The pattern is tied to the start of the text, so callers pass a
  // trimmed line; "VAR b_met = false" gives "b_met" as its first group.
  static const std::regex declaration(R"(^VAR\s+([A-Za-z_][A-Za-z0-9_]*)\s*=)");
  return declaration;
}

// [SECTION] One chapter

class ChapterLinter {
 public:
  // Records and findings are held by reference and must outlive the linter. Nothing resets the
  // state between runs, so one linter serves one script.
  ChapterLinter(std::string file, const ContentRecords& records, std::vector<Finding>& findings)
      : file(std::move(file)), records(records), findings(findings) {}

  ChapterFacts Run(const std::string& source) {
    ForEachScriptLine(source, [this](int number, const std::string& raw, std::string code) {
      Line(number, raw, std::move(code));
    });
    // The last line has come and no end was seen. The report points at the opening command, as
    // there is no better place to show.
    if (block.Open) {
      Report(block.Line, block.Column, Severity::Error,
             "the " + block.Name + " block opened here is never closed: add a line \")$\" after its last line");
    }
    return facts;
  }

 private:
  // The message or comment command whose lines are being read. Line and Column are where it was
  // opened, for reports made further down; Comments picks the form its lines must have.
  struct Block {
    bool Open = false;
    std::string Name;
    bool Comments = false;
    int Line = 0;
    int Column = 0;
  };

  void Report(int line, int column, Severity level, std::string message) {
    findings.push_back({file, line, column, level, std::move(message)});
  }

  // Sorts a line into its kind, and the order of the tests matters: an open block takes its lines
  // before they can be read as script, and declarations are noted before the keyword test drops
  // them. What remains is a choice, a gather or plain text, whose markers are skipped to find what
  // the player sees.
  void Line(int number, const std::string& raw, const std::string& commentless) {
    // The depth before this line's own braces. A line that opens a conditional is not yet inside
    // it, and a branch that ends with the closing brace still is. The count comes before any
    // return, so that lines of a lone brace are counted too.
    const int depth = braceDepth;
    for (char c : commentless) braceDepth += c == '{' ? 1 : c == '}' ? -1 : 0;
    std::string text = commentless;
    // Inside a multi-line conditional: "{", "{cond:" and "}" hold no text, "- cond:" opens a branch.
    const std::string bare = game::text::Trim(text);
    if (bare.empty() || bare == "{" || bare == "}" ||
        (bare.front() == '{' && bare.back() == ':' && bare.find('}') == std::string::npos))
      return;
    // A function's lines are shown where it is called, not where it is written: a function
    // before the first knot shows nothing before the story mode is set.
    if (bare.rfind("==", 0) == 0) {
      static const std::regex function(R"(^==+\s*function\b)");
      // Each "==" header sets this anew, so the next ordinary knot ends the function. The word
      // boundary keeps a knot named "functional" from passing for one.
      inFunction = std::regex_search(bare, function);
    }
    if (depth > 0 && bare.rfind("-", 0) == 0 && bare.rfind("->", 0) != 0) {
      const size_t dash = text.find('-');
      const size_t colon = text.find(':', dash);
      if (colon != std::string::npos) {
        const std::string condition = game::text::Trim(text.substr(dash + 1, colon - dash - 1));
        // The condition is replaced by as many blanks, so byte offsets still fit the line: in "-
        // met: Hello" the colon is at 5, and six blanks stand before " Hello". If the words before
        // the colon are a known name, the line is a speaker's and stays as it is.
        if (!records.NameCodes.count(condition)) text = std::string(colon + 1, ' ') + text.substr(colon + 1);
      }
    }
    const std::string trimmed = game::text::Trim(text);
    if (trimmed.empty()) return;
    const size_t indent = text.find_first_not_of(" \t");
    if (block.Open) {
      BlockLine(number, raw, trimmed, indent);
      return;
    }
    std::smatch match;
    if (std::regex_search(trimmed, match, VariableDeclaration())) {
      facts.Variables.emplace_back(match[1].str(), number);
      return;
    }
    // Lines that begin so are declarations, logic, headers, diverts, tags or notes to the author,
    // and show no text of their own.
    for (const char* keyword : {"VAR ", "CONST ", "LIST ", "INCLUDE ", "EXTERNAL ", "~", "=", "->", "#", "TODO"}) {
      if (trimmed.rfind(keyword, 0) == 0) return;
    }
    // Choices and gathers: the markers, a label and a choice's condition go before the text.
    size_t at = indent;
    // A bracket or brace counts as a label or condition only after a choice marker; elsewhere it
    // belongs to the text. In "* (ask) {met} Hi" the loop passes "*", then ")" at 6 and "}" at 12,
    // and ends with `at` at 14, on "Hi". A missing closing sign moves `at` to the end of the line.
    bool choice = false;
    for (;;) {
      while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
      if (at < text.size() && (text[at] == '*' || text[at] == '+')) {
        choice = true;
        ++at;
      } else if (at < text.size() && text[at] == '-' && text.compare(at, 2, "->") != 0) {
        ++at;
      } else if (at < text.size() && text[at] == '(' && choice) {
        at = text.find(')', at) == std::string::npos ? text.size() : text.find(')', at) + 1;
      } else if (at < text.size() && text[at] == '{' && choice) {
        at = text.find('}', at) == std::string::npos ? text.size() : text.find('}', at) + 1;
      } else {
        break;
      }
    }
    std::string content = text.substr(at);
    // Tags, diverts and glue are not shown.
    for (const char* cut : {"#", "->"}) {
      // Only the tail is cut, so `at` is still the offset where the content begins.
      if (auto pos = content.find(cut); pos != std::string::npos) content.resize(pos);
    }
    if (game::text::Trim(content).empty() || game::text::Trim(content) == "<>") return;
    // A line with a "$" is checked as a command and not as shown text.
    if (content.find('$') != std::string::npos) {
      Commands(number, raw, content, at, choice);
      return;
    }
    if (!choice) TextLine(number, raw, content, at);
    // Told once per chapter, at the first such line, since every later line would repeat it until
    // a command sets the mode. Choices count as shown text here, though their text is not searched
    // for a speaker.
    if (!modeSet && !modeReported && !inFunction) {
      modeReported = true;
      Report(number, ColumnOf(raw, at), Severity::Error,
             "this line is shown before any command sets the story mode: start the chapter with $SetInPerson()$ "
             "(or $SetChat(...)$, $SetBlog(...)$)");
    }
  }

  // A shown line: "Имя: текст" must name a speaker of names.txt; a narration line must not hold ":".
  void TextLine(int number, const std::string& raw, const std::string& content, size_t at) {
    auto colon = content.find(':');
    if (colon == std::string::npos) return;
    const std::string speaker = game::text::Trim(content.substr(0, colon));
    // A brace before the colon means that inline logic makes up the name, which cannot be looked
    // up here.
    if (speaker.find('{') != std::string::npos || speaker.find("narrator") != std::string::npos) return;
    if (records.NameCodes.count(speaker)) return;
    std::vector<std::string> names;
    for (const auto& [name, code] : records.NameCodes) names.push_back(name);
    // Picks the advice. One word before the colon is taken for a misspelt or missing name;
    // "Remember this: run" has a space there, so the author is told to rephrase. An empty speaker
    // gets the second advice as well.
    const bool looksLikeAName = speaker.find(' ') == std::string::npos && !speaker.empty();
    Report(number, ColumnOf(raw, at + content.find_first_not_of(' ')), Severity::Error,
           looksLikeAName ? "the speaker \"" + speaker + "\" is not in names.txt" + Suggestion(speaker, names) +
                                " (add a row code<TAB>" + speaker + ")"
                          : "this line's \":\" would be read as a speaker's: \"" + speaker +
                                "\" would become the speaker and be cut from the text; rephrase without \":\"");
  }

  void BlockLine(int number, const std::string& raw, const std::string& trimmed, size_t indent) {
    // A command inside a block: the game takes the first line holding ")$" as the block's end, so
    // "$SetBlogTimer(30)$" would be eaten and the block closed early.
    static const std::regex command(R"(\$[A-Za-z]+\()");
    // Has to come before the search for ")$", because a whole command holds that mark itself and
    // would pass for a proper end. The line that showed the fault is not examined further.
    if (std::regex_search(trimmed, command)) {
      Report(block.Line, block.Column, Severity::Error,
             "the " + block.Name + " block opened here has no closing \")$\" line before the command on line " +
                 std::to_string(number) + ", which the game would take as its end");
      block.Open = false;
      return;
    }
    if (trimmed.find(")$") != std::string::npos) {
      block.Open = false;
      return;
    }
    // Catches an end written without its "$". `trimmed` is never empty here, as Line returns on
    // empty text, so back() is allowed. The block is closed all the same, or each following script
    // line would be reported as a bad message.
    if (trimmed == ")" || trimmed == ")}" || (trimmed.back() == ')' && trimmed.size() <= 3)) {
      Report(number, ColumnOf(raw, indent), Severity::Error,
             "the " + block.Name + " block of line " + std::to_string(block.Line) +
                 " is closed with \")\": write \")$\" (the game would read on to the next \")$\")");
      block.Open = false;
      return;
    }
    MessageLine(number, raw, trimmed, indent, block.Comments);
  }

  // "member: text" in a messages block, "@member: text" in a comments block.
  void MessageLine(int number, const std::string& raw, const std::string& line, size_t at, bool comment) {
    // Also used for the first message, which stands on the opening line of its command.
    auto colon = line.find(':');
    if (colon == std::string::npos) {
      Report(number, ColumnOf(raw, at), Severity::Error,
             comment ? "a comment line is \"@reader: text\"" : "a message line is \"member: text\"");
      return;
    }
    // Readers who comment are not looked up, so for them the colon is all that is needed.
    if (comment) return;
    const std::string member = game::text::Trim(line.substr(0, colon));
    if (member.find('{') != std::string::npos || records.NameCodes.count(member)) return;
    std::vector<std::string> names;
    for (const auto& [name, code] : records.NameCodes) names.push_back(name);
    Report(number, ColumnOf(raw, at), Severity::Error,
           "the chat member \"" + member + "\" is not in names.txt" + Suggestion(member, names));
  }

  // Checks the command that begins at the first "$". Those that can run over several lines come
  // first, as they may have no end on this line; the rest are parsed whole and compared with the
  // command table.
  void Commands(int number, const std::string& raw, const std::string& content, size_t at, bool choice) {
    const size_t first = content.find('$');
    std::string_view rest(content);
    rest.remove_prefix(first);
    const size_t where = at + first;  // byte offset of "$" in the line
    for (const char* opener : {"$SendMessages(", "$AddOldMessages(", "$SendComments("}) {
      if (rest.rfind(opener, 0) != 0) continue;
      // Drops the "$" in front and the "(" behind: "$SendComments(" becomes "SendComments".
      const std::string name = std::string(opener).substr(1, std::string(opener).size() - 2);
      const bool comments = name == "SendComments";
      std::string_view body = rest.substr(std::string_view(opener).size());
      const bool closes = body.find(")$") != std::string_view::npos;
      // A command that ends on its own line loses the end mark here, so that it is not read as
      // part of the first message.
      if (closes) body = body.substr(0, body.find(")$"));
      // Comments name no chat, so only the two message commands are split at the comma: the chat
      // before it, the first message after it.
      if (!comments) {
        auto comma = body.find(',');
        if (comma == std::string_view::npos) {
          Report(number, ColumnOf(raw, where), Severity::Error,
                 name + " needs the chat, a comma and the first message on its first line");
        } else {
          CheckChat(number, ColumnOf(raw, where + std::string_view(opener).size()), game::text::Trim(body.substr(0, comma)));
          MessageLine(number, raw, std::string(body.substr(comma + 1)), where + std::string_view(opener).size() + comma + 1, false);
        }
      }
      // Opened even when the first line was faulty, so the lines below are still read as messages.
      // No open block can be overwritten, since Line sends nothing here while one is open.
      if (!closes) block = {true, name, comments, number, ColumnOf(raw, where)};
      return;
    }
    auto call = game::sheets::ParseCommand(rest);
    const std::string_view trimmedRest = game::text::Trim(rest) == ")$" ? std::string_view(")$") : rest;
    if (trimmedRest == ")$") return;
    if (!call) {
      // "$SetInPerson()" has a bracket but no ")$" and gets the first wording; anything else that
      // cannot be parsed gets the general one.
      Report(number, ColumnOf(raw, where), Severity::Error,
             rest.find(")$") == std::string_view::npos && rest.find(')') != std::string_view::npos
                 ? "a command ends with \")$\"; this one lacks its closing \"$\""
                 : "a command is written $Name(parameters)$");
      return;
    }
    auto type = game::CommandTypeFromName(call->Name);
    if (!type) {
      std::vector<std::string> names;
      for (const auto& info : game::AllCommands()) names.emplace_back(info.Name);
      Report(number, ColumnOf(raw, where), Severity::Error,
             "there is no command \"" + call->Name + "\"" + Suggestion(call->Name, names));
      return;
    }
    const CommandInfo& info = game::InfoOf(*type);
    // `choice` tells whether the line had a "*" or "+" before its text.
    if (info.Shape == CommandInfo::Form::Choice && !choice) {
      Report(number, ColumnOf(raw, where), Severity::Error,
             "SetChoice is a choice's whole text: write it as * [$SetChoice(kind, text)$]");
      return;
    }
    using Type = game::CommandType;
    if (*type == Type::SetInPerson || *type == Type::SetChat || *type == Type::SetBlog || *type == Type::SetWalkTimer ||
        *type == Type::SetGenericTimer || *type == Type::SetCutscene || *type == Type::SetEnding) {
      // Set before the parameters are checked, so a mode command with a wrong parameter does not
      // also bring an error for the next shown line.
      modeSet = true;
    }
    // Keeps the first ending of the chapter. Lines are numbered from 1, so 0 means that none was
    // met.
    if (*type == Type::SetEnding && facts.EndingLine == 0) facts.EndingLine = number;
    const size_t count = info.Parameters.size();
    if (count == 0) return;
    if (call->Parameters.find('{') != std::string::npos) return;  // inline logic chooses the values
    auto pieces = game::sheets::SplitParameters(call->Parameters, count);
    // The loop below reads one piece for each parameter, so a command with too few must not get
    // that far.
    if (pieces.size() < count) {
      std::string names;
      for (const auto& parameter : info.Parameters) names += (names.empty() ? "" : ", ") + std::string(parameter.Name);
      Report(number, ColumnOf(raw, where), Severity::Error,
             info.Name.data() + std::string(" takes ") + std::to_string(count) + " parameters (" + names + "), this one gives " +
                 std::to_string(pieces.size()));
      return;
    }
    const size_t parametersAt = where + call->ParametersSpan.Offset;
    // Both are filled in by one parameter and read by later ones: a character narrows down the
    // outfits, and an outfit the faces. They point into the records, which do not change during
    // the check.
    const CharacterRecord* character = nullptr;
    const OutfitRecord* outfit = nullptr;
    size_t searchFrom = parametersAt;
    for (size_t i = 0; i < count; ++i) {
      const std::string value = game::text::Trim(pieces[i]);
      // The search goes on behind the value before, so that in "(left, left)" the second value
      // gets its own column. An empty value, or one not found as written, is reported where the
      // search stands.
      size_t found = raw.find(value, searchFrom);
      if (found == std::string::npos || value.empty()) found = searchFrom;
      searchFrom = found + value.size();
      const int column = ColumnOf(raw, found);
      CheckParameter(number, column, info, info.Parameters[i], value, character, outfit);
    }
  }

  void CheckChat(int number, int column, const std::string& chat) {
    const std::string title = game::sheets::ChatTitleCode(chat);
    // The title's code is worked out from the chat's name and must exist among the codes. For the
    // suggestion each code gets the chat prefix, so that it has the same form as what the author
    // wrote.
    if (records.Codes.count(title)) return;
    std::vector<std::string> chats;
    for (const auto& code : records.Codes) chats.push_back("mirelaChat." + code);
    Report(number, column, Severity::Error,
           "the chat \"" + chat + "\" has no title: names.txt has no code \"" + title + "\"" + Suggestion(chat, chats));
  }

  // Checks one value by its parameter's kind. Where AnyHolds is used, part of a tag is enough;
  // names, sounds and the fixed words of oneOf must match whole.
  void CheckParameter(int number, int column, const CommandInfo& info, const game::CommandParameter& parameter,
                      const std::string& value, const CharacterRecord*& character, const OutfitRecord*& outfit) {
    const std::string command(info.Name);
    // For values missing from the records: names the nearest one, if it is near enough, and lists
    // all the known ones.
    auto unknown = [&](const std::string& what, const std::vector<std::string>& known) {
      Report(number, column, Severity::Error,
             command + ": there is no " + what + " \"" + value + "\"" + Suggestion(value, known) + " (known: " + List(known) + ")");
    };
    // For parameters with a fixed set of words. `why` adds what a wrong word leads to, and the
    // caller chooses how serious that is.
    auto oneOf = [&](const std::vector<std::string>& allowed, Severity level, const std::string& why) {
      if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
        Report(number, column, level, command + ": \"" + value + "\" is not one of " + List(allowed) + why);
      }
    };
    switch (parameter.Kind) {
      case ParameterKind::Text:
        if (value.empty()) Report(number, column, Severity::Error, command + ": the " + std::string(parameter.Name) + " is empty");
        return;
      case ParameterKind::Character: {
        std::vector<std::string> tags;
        for (const auto& c : records.Characters) {
          tags.push_back(c.Tag);
          // The first tag that contains the value wins. The loop goes on after a match only to
          // fill the list of tags; an empty value matches nothing and is reported.
          if (!character && !value.empty() && c.Tag.find(value) != std::string::npos) character = &c;
        }
        if (!character) unknown("character", tags);
        return;
      }
      case ParameterKind::Slot:
        if (!AnyHolds(records.Slots, value) || value.empty()) unknown("slot", records.Slots);
        return;
      case ParameterKind::Facing:
        oneOf({"left", "right"}, Severity::Warning, "");
        return;
      case ParameterKind::Outfit: {
        // With no character there are no outfits to compare with, so one wrong tag does not bring
        // more errors for the outfit and the face.
        if (!character) return;
        std::vector<std::string> names;
        for (const auto& o : character->Outfits) {
          names.push_back(o.Name);
          if (!outfit && !value.empty() && o.Name.find(value) != std::string::npos) outfit = &o;
        }
        if (!outfit) unknown("outfit of " + character->Tag + " named", names);
        return;
      }
      case ParameterKind::Silhouette:
        if (!value.empty()) Report(number, column, Severity::Warning, command + ": the silhouette is not used; leave it empty");
        return;
      case ParameterKind::Face:
        // An outfit is only set once a character is known, so `character` is not null when the
        // message is built.
        if (outfit && !AnyHolds(outfit->Faces, value)) {
          unknown("face of " + character->Tag + "'s " + outfit->Name + " named", outfit->Faces);
        }
        return;
      case ParameterKind::Background:
        if (!AnyHolds(records.Backgrounds, value) || value.empty()) unknown("background", records.Backgrounds);
        return;
      case ParameterKind::Chat:
        CheckChat(number, column, value);
        return;
      case ParameterKind::Member:
        if (!records.NameCodes.count(value)) {
          std::vector<std::string> names;
          for (const auto& [name, code] : records.NameCodes) names.push_back(name);
          unknown("name in names.txt", names);
        }
        return;
      case ParameterKind::ChatPicture:
        if (!AnyHolds(records.ChatPictures, value) || value.empty()) unknown("chat picture", records.ChatPictures);
        return;
      case ParameterKind::Seconds: {
        float seconds = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // The number must take up the whole value: "2.5" passes, while in "2.5s" reading stops at
        // the "s". from_chars takes no leading plus sign, so "+2" is refused as well.
        if (value.empty() || error != std::errc() || end != value.data() + value.size() || seconds < 0) {
          Report(number, column, Severity::Error, command + ": \"" + value + "\" is not a number of seconds");
        }
        return;
      }
      case ParameterKind::Route:
        if (!AnyHolds(records.Routes, value) || value.empty()) unknown("route", records.Routes);
        return;
      case ParameterKind::Cutscene:
        if (!AnyHolds(records.Cutscenes, value) || value.empty()) unknown("cutscene", records.Cutscenes);
        return;
      case ParameterKind::Ending:
        if (!AnyHolds(records.Endings, value) || value.empty()) unknown("ending", records.Endings);
        return;
      case ParameterKind::Sound:
        if (!records.Sounds.count(value)) unknown("music track or sound", {records.Sounds.begin(), records.Sounds.end()});
        return;
      case ParameterKind::LoopType:
        oneOf({"loop", "once"}, Severity::Warning, " (anything but loop plays once)");
        return;
      case ParameterKind::Volume: {
        int volume = -1;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), volume);
        // Whole numbers from 0 to 100, both included, with nothing after them: "80" passes, "101"
        // and "50%" do not.
        if (error != std::errc() || end != value.data() + value.size() || volume < 0 || volume > 100) {
          Report(number, column, Severity::Warning, command + ": the volume \"" + value + "\" is not 0 to 100");
        }
        return;
      }
      case ParameterKind::SystemKind:
        oneOf({"relationships", "warnings", "messenger", "announcements"}, Severity::Error, ": the banner would have no title");
        return;
      case ParameterKind::ChoiceKind:
        oneOf({"abonament_taxi", "abonament_vip", "abonament_blog"}, Severity::Error, ": the choice would be an ordinary one");
        return;
      // Nothing to look up for these: timer names and animations may be anything, and messages and
      // comments are checked line by line with their block.
      case ParameterKind::TimerName:
      case ParameterKind::Animation:
      case ParameterKind::Messages:
      case ParameterKind::Comments:
        return;
    }
  }

  std::string file;
  const ContentRecords& records;
  std::vector<Finding>& findings;
  ChapterFacts facts;
  Block block;
  bool modeSet = false;
  // Keeps the missing mode from being reported more than once.
  bool modeReported = false;
  bool inFunction = false;
  // Opening braces less closing ones in all lines so far; above 0, a line that starts with "-" may
  // be a branch of a conditional.
  int braceDepth = 0;
};

std::string ReadFile(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  // Asked right after opening, so `ok` tells whether the file could be opened; if not, the text is
  // empty. Binary mode leaves Windows line ends in place, and ForEachScriptLine drops them.
  ok = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The mark may stand anywhere in the name, not only at its start.
bool Carried(const std::string& name) { return name.find("i_") != std::string::npos || name.find("b_") != std::string::npos; }

}  // namespace

ChapterFacts LintChapter(const std::string& displayName, const std::string& source, const ContentRecords& records,
                         std::vector<Finding>& findings) {
  // A new linter for every call, so no open block or story mode passes from one chapter to the
  // next.
  return ChapterLinter(displayName, records, findings).Run(source);
}

// Gathers what the comparison between chapters needs, without reporting anything. An ending is
// found here by its text alone, and its parameters are not examined.
ChapterFacts FactsOf(const std::string& source) {
  ChapterFacts facts;
  ForEachScriptLine(source, [&facts](int number, const std::string&, const std::string& code) {
    const std::string line = game::text::Trim(code);
    std::smatch match;
    if (std::regex_search(line, match, VariableDeclaration())) {
      facts.Variables.emplace_back(match[1].str(), number);
    } else if (facts.EndingLine == 0 && line.find("$SetEnding(") != std::string::npos) {
      facts.EndingLine = number;
    }
  });
  return facts;
}

std::vector<Finding> LintContent(const fs::path& content, const fs::path& translation,
                                 const std::vector<std::string>& only) {
  std::vector<Finding> findings;
  const ContentRecords records = ReadContentRecords(content, findings);
  // An empty `only` stands for the whole campaign.
  const auto checked = [&only](const std::string& chapter) {
    return only.empty() || std::find(only.begin(), only.end(), chapter) != only.end();
  };
  for (const std::string& chapter : only) {
    if (std::find(records.Chapters.begin(), records.Chapters.end(), chapter) == records.Chapters.end()) {
      // The fault lies in the request and not at a place in the file, hence line and column 0.
      findings.push_back({(content / "chapters" / "chapters.cmake").generic_string(), 0, 0, Severity::Error,
                          "there is no chapter " + chapter + " in the campaign"});
    }
  }
  struct Chapter {
    std::string File;
    bool Checked = false;
    ChapterFacts Facts;
  };
  // In campaign order, but a chapter whose source cannot be read gets no entry, so neighbours here
  // are neighbours among the chapters that were read.
  std::vector<Chapter> chapters;
  for (const auto& chapter : records.Chapters) {
    const fs::path source = content / "chapters" / (chapter + ".ink");
    const std::string display = source.generic_string();
    bool ok = false;
    const std::string text = ReadFile(source, ok);
    if (!checked(chapter)) {
      // An unchecked chapter is kept for its facts: the chapter after it may be checked and has to
      // declare what this one carries over. If its source is missing, nothing is said.
      if (ok) chapters.push_back({display, false, FactsOf(text)});
      continue;
    }
    if (!ok) {
      findings.push_back({(content / "chapters" / "chapters.cmake").generic_string(), 0, 0, Severity::Error,
                          "the chapter " + chapter + " has no source " + display});
      continue;
    }
    // A missing preset does not stop the check; the script is still read below.
    if (!fs::exists(content / "Resources" / "Chapters" / (chapter + ".json"))) {
      findings.push_back({display, 1, 1, Severity::Error,
                          "the chapter has no preset Resources/Chapters/" + chapter + ".json (layout in game/chapters/README.md)"});
    }
    chapters.push_back({display, true, LintChapter(display, text, records, findings)});
  }
  // Values come from the chapter just before, by name: a carried variable the next chapter does not
  // declare is dropped without a word at run time.
  for (size_t k = 1; k < chapters.size(); ++k) {
    const Chapter& previous = chapters[k - 1];
    const Chapter& chapter = chapters[k];
    // An unchecked chapter gets no findings of its own, but it still serves as `previous` in the
    // next round.
    if (!chapter.Checked) continue;
    for (const auto& [name, line] : previous.Facts.Variables) {
      if (!Carried(name)) continue;
      const bool declared = std::any_of(chapter.Facts.Variables.begin(), chapter.Facts.Variables.end(),
                                        [&](const auto& variable) { return variable.first == name; });
      if (!declared) {
        findings.push_back({chapter.File, 1, 1, Severity::Error,
                            "the story variable " + name + " (" + previous.File + ":" + std::to_string(line) +
                                ") is carried from the chapter before but not declared here, so its value is dropped: add "
                                "VAR " + name + " = ..."});
      }
    }
  }
  // An ending opens no next chapter.
  for (size_t k = 0; k < chapters.size(); ++k) {
    if (chapters[k].Facts.EndingLine == 0) continue;
    for (size_t later = k + 1; later < chapters.size(); ++later) {
      // Each checked chapter after the ending gets its own warning, not just the next one.
      if (!chapters[later].Checked) continue;
      findings.push_back({chapters[later].File, 1, 1, Severity::Warning,
                          "no path reaches this chapter: " + chapters[k].File + ":" +
                              std::to_string(chapters[k].Facts.EndingLine) +
                              " ends the game with SetEnding, and an ending opens no next chapter (move the ending to the "
                              "last chapter)"});
    }
    // The first chapter with an ending already covers all that follow, so a later ending would
    // only repeat the warnings.
    break;
  }
  // An empty path turns the translation check off. Otherwise it gets the chosen chapters in
  // campaign order, whatever their order in `only`.
  if (!translation.empty()) {
    std::vector<std::string> translated;
    for (const auto& chapter : records.Chapters)
      if (checked(chapter)) translated.push_back(chapter);
    LintTranslations(content, translation, translated, findings);
  }
  return findings;
}

}  // namespace tools::lint
