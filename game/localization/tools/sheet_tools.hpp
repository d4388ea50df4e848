#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The authoring operations that turn a compiled chapter script with Russian texts inline into a
// coded script and the sheets the game reads. They run at content build time, never in the game.
// Every file goes under a translation folder: <folder>/<file>/... for the chapter, and
// <folder>/localization_names.txt for the names shared by all chapters. README.md beside this
// file gives the rules of the walk.
namespace game::sheets {

// A fault of the tools: a file that cannot be read or written, a script line that cannot be placed.
class SheetToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A script line the tools cannot place: its text as compiled, why, and the line of the .ink
// source it was written on (0 when no source map was given).
struct ScriptProblem {
  std::string Text;
  std::string Reason;
  int Line = 0;
  // reason: "text" (the reason alone when there is no text).
  std::string Message() const { return Text.empty() ? Reason : Reason + ": \"" + Text + "\""; }
};

class ScriptProblemsError : public SheetToolError {
 public:
  explicit ScriptProblemsError(std::vector<ScriptProblem> problems);
  const std::vector<ScriptProblem>& Problems() const { return problems; }

 private:
  std::vector<ScriptProblem> problems;
};

// What the tools need of a character template.
struct CharacterTemplate {
  std::string CharacterTag;
  std::string CharacterName;
};

// Where the texts of a compiled chapter were written: the .ink source and the compiler's source
// map (ink_source_map.mjs beside this file), which gives the line and column of every text element
// by its path in the compiled JSON.
class ChapterSource {
 public:
  // Reads both files; a missing file or a map that is not the expected JSON is a SheetToolError.
  static ChapterSource Read(const std::filesystem::path& inkSource,
                            const std::filesystem::path& sourceMap);
  ChapterSource(std::string name, std::string sourceText, std::string sourceMapJson);

  // The source as faults and the source-lines file name it.
  const std::string& Name() const { return name; }
  // The line (from 1) and column of the element at an ink path ("knot.0.c-0.5"); 0, 0 when the
  // map does not know it.
  std::pair<int, int> PositionOf(const std::string& inkPath) const;
  // A source line without its indentation, tabs as blanks; empty past the end.
  std::string LineText(int line) const;

 private:
  std::string name;
  std::vector<std::string> lines;
  std::unordered_map<std::string, std::pair<int, int>> positions;
};

// The files of one chapter under a translation folder.
class ChapterFiles {
 public:
  ChapterFiles(std::filesystem::path translationFolder, std::string file);
  const std::string& File() const { return file; }
  std::filesystem::path Folder() const;
  std::filesystem::path CollectedDataFolder() const;
  std::filesystem::path Localization() const;
  std::filesystem::path Code() const;
  std::filesystem::path ChapterInfo() const;
  std::filesystem::path Variables() const;
  std::filesystem::path AllNames() const;
  std::filesystem::path MethodsNames() const;
  std::filesystem::path CodeNames() const;
  std::filesystem::path CollectedMethodData() const;
  std::filesystem::path SharedNames() const;
  // code<TAB>source:line, one row per code, for messages that name the .ink place of a code.
  std::filesystem::path SourceLines() const;

 private:
  std::filesystem::path translationFolder;
  std::string file;
};

// Replaces every narrative text of the script by a code (file + "_" + index) and writes the
// chapter sheet and the coded script; then the chapter info (if missing) and the collected names.
// A piece of a line the story puts together is coded as a marked piece (composed_line.hpp). With
// the chapter's source, the sheet shows translators each such piece under its source line (a
// comment row "# file:line: text", which the game skips), faults name their line, and the
// source-lines file is written.
// Throws ScriptProblemsError, before writing anything, when a line cannot be placed.
void ConvertToTxt(const std::string& compiledScript, const ChapterFiles& files,
                  const std::string& ruChapterName, const std::string& ruChapterDescription,
                  const std::vector<CharacterTemplate>& characters,
                  const ChapterSource* source = nullptr);

// Writes the two chapter-info rows unless the file exists; returns whether it wrote.
bool SaveChapterInfoToTxt(const ChapterFiles& files, const std::string& chapterName,
                          const std::string& chapterDescription);

// Gathers the speaker names of the script (sorted, without repeats and "narrator" names) into the
// all-names file, each with the tag of the character template of that name when there is one, and
// every template's tag into the methods-names file.
void CollectAllNames(const std::string& compiledScript, const ChapterFiles& files,
                     const std::vector<CharacterTemplate>& characters);

// Rewrites the all-names file with these codes and Russian names (the English list is not written).
void ReSaveAllNames(const ChapterFiles& files, const std::vector<std::string>& codeNames,
                    const std::vector<std::string>& ruNames,
                    const std::vector<std::string>& engNames);

// Replaces, in the texts of the coded script, every occurrence of each name of `namesText`
// (rows "code<TAB>name") by its code, in row order, and writes the coded script.
void ReplaceNamesInFile(const std::string& codedScript, const ChapterFiles& files,
                        const std::string& namesText);

// Writes the chapter's name rows and adds the codes the shared names sheet lacks to it (creating
// it when there is none). Returns the warnings about rows of the shared sheet that were skipped.
std::vector<std::string> SaveNamesInFile(const ChapterFiles& files,
                                         const std::vector<std::string>& nameCodes,
                                         const std::vector<std::string>& nameRu);

// Writes the parameters of the staging commands (characters, backgrounds, chats) of the script.
void CollectMethodsData(const std::string& compiledScript, const ChapterFiles& files);

// Writes the script's global variable names in declaration order, without those holding "l_".
void GetVariables(const std::string& compiledScript, const ChapterFiles& files);

// The global variable names of a compiled script, in declaration order.
std::vector<std::string> GlobalVariableNames(const std::string& compiledScript);

// Rows of the all-names file (header left out): code (possibly empty) and Russian name.
struct NameRow {
  std::string Code;
  std::string Name;
};
std::vector<NameRow> ReadAllNames(const ChapterFiles& files);

// The title codes of the chats the script names, in story order, each once.
std::vector<std::string> ChatTitleCodes(const std::string& compiledScript);

// Checks a coded script against the sheets the game will load with it: every text it looks up is
// a code of the chapter sheet or the names sheet, every speaker a code, no code repeats.
std::vector<ScriptProblem> CheckCodedChapter(const std::string& codedScript,
                                             const std::string& chapterSheet,
                                             const std::string& namesSheet,
                                             const ChapterSource* source = nullptr);

// The line (from 1) of an ink source where a compiled text comes from: the first line holding it,
// or holding its beginning when the compiler changed the text (escapes, runs of blanks); 0 when
// none does.
int SourceLineOf(const std::string& sourceText, const std::string& text);

// Whole-file helpers: a missing or unreadable file and a failed write are SheetToolErrors.
std::string ReadTextFile(const std::filesystem::path& path);
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace game::sheets
