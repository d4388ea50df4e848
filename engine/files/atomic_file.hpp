#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/result/result.hpp"

namespace engine {

// Files the game keeps for the user (save, backup, log, analytics, notifications, device id)
// are regular files in folders the game made for the user alone: folders 0700, files 0600.
// Nothing here follows a link planted in place of such a file, blocks on a FIFO, or reads a
// device without end; each refusal is a Failure that names the file and the reason.

// Reads larger than this are refused unless the caller allows more.
inline constexpr std::size_t DefaultReadLimit = std::size_t{64} << 20;

// Whether a write waits until the disk holds it. A file the game can make again (a cache) need
// not: after a crash of the machine it may be missing or cut short, never a mix of two versions.
enum class Durability { Flushed, Unflushed };

// Replaces `path` with `contents` so that a crash at any moment leaves either the old or the
// new file: the text goes to a new temporary file beside it (created exclusively, so no link
// or leftover can be written through), is flushed to the disk, and is renamed over the
// target; the folder entry is flushed too. The file gets mode 0600.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                           Durability durability = Durability::Flushed);

// Removes the temporary files that WriteFileAtomically leaves beside `path` when the process
// dies between creating and renaming one. Only regular files and links are removed.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

// The whole content of a regular file (links followed), at most `maxBytes` long.
Result<std::string> ReadWholeFile(const std::filesystem::path& path,
                                  std::size_t maxBytes = DefaultReadLimit);

// As ReadWholeFile, for a file the game owns: a link in its place is refused.
Result<std::string> ReadPrivateFile(const std::filesystem::path& path,
                                    std::size_t maxBytes = DefaultReadLimit);

// Whether a file the game owns is there: true for a regular file, false when nothing is
// there, a Failure for anything else (link, folder, FIFO, device) or when the folder cannot
// be searched.
Result<bool> PrivateFileExists(const std::filesystem::path& path);

// Appends `line` and a line break to a private regular file, created 0600 when missing
// (an existing one is tightened to 0600).
Status AppendPrivateLine(const std::filesystem::path& path, std::string_view line);

// Opens a private regular file for appending, as AppendPrivateLine does; the descriptor
// belongs to the caller.
Result<int> OpenPrivateFileForAppend(const std::filesystem::path& path);

// Creates a folder and its missing parents for the user alone (mode 0700, whatever the
// umask). A folder that exists is left as it is.
Status CreatePrivateDirectories(const std::filesystem::path& path);

// Told the path of every file written or appended to through WriteFileAtomically and
// AppendPrivateLine, once the write has succeeded: a platform whose files live in memory copies
// them to lasting storage then.
using FileWriteListener = std::function<void(const std::filesystem::path&)>;
void SetFileWriteListener(FileWriteListener listener);

// "20261223-161530": a local time stamp usable in file names.
std::string FileNameTimeStamp();

}  // namespace engine
