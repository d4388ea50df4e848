/*
 * Gives the installation an identifier that survives restarts: the constructor reads the stored
 * one, and when it is absent or malformed makes a new one and writes it back. The identifier is
 * settled during construction, so later calls return the same text whatever happens to the file.
 */
#include "engine/device/device_info.hpp"

#include <cctype>
#include <random>

#include "engine/files/atomic_file.hpp"
#include "engine/log/log.hpp"

#ifndef PARLOWEN_VERSION
#define PARLOWEN_VERSION "0.0.0"
#endif

namespace engine {
namespace {

std::string RandomId() {
  std::random_device source;
  static const char digits[] = "0123456789abcdef";
  std::string id;
  // Each digit carries 4 bits, so 32 of them make 128 bits; LooksLikeId expects the same length.
  for (int i = 0; i < 32; ++i) id.push_back(digits[source() % 16]);
  return id;
}

bool LooksLikeId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::string ProjectVersion() { return PARLOWEN_VERSION; }

DesktopDeviceInfo::DesktopDeviceInfo(std::filesystem::path dataDirectory) {
  const auto path = dataDirectory / "device_id";
  if (auto stored = ReadPrivateFile(path, 4096)) {
    // The file is written with a closing newline, which would make 33 characters and fail the
    // length check.
    while (!stored->empty() && std::isspace(static_cast<unsigned char>(stored->back())))
      stored->pop_back();
    if (LooksLikeId(*stored)) {
      id_ = *stored;
      return;
    }
  }
  id_ = RandomId();
  Status kept = CreatePrivateDirectories(dataDirectory);
  if (kept) kept = WriteFileAtomically(path, id_ + "\n");
  if (!kept)
    Log::Error(LogCategory::Files,
               "Device id cannot be kept (" + kept.Error() + "); a new one is used for this run");
}

}  // namespace engine
