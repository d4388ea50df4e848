#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `path` with `contents` so that a crash at any moment leaves either the old or the
// new file: the text goes to a temporary file beside it, is flushed to the disk, and is
// renamed over the target; the folder entry is flushed too. The file gets mode 0600.
// Returns an empty string on success, else a description of what failed.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The whole file, or nullopt when it cannot be read (missing, unreadable, a folder).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

// Appends `line` and a line break to a file created for the user alone (mode 0600) when
// missing. True when all of it was written.
bool AppendPrivateLine(const std::filesystem::path& path, std::string_view line);

// Creates a folder and its parents for the user alone (mode 0700). Empty string on success.
std::string CreatePrivateDirectories(const std::filesystem::path& path);

// "20261223-161530": a local time stamp usable in file names.
std::string FileNameTimeStamp();

}  // namespace engine
