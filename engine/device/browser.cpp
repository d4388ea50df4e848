/*
 * Checks an address by its text alone, then starts xdg-open with it and returns without waiting,
 * so true means the helper was started, not that a page was shown.
 */
#include "engine/device/browser.hpp"

#include <string>

#include "engine/device/process.hpp"
#include "engine/log/log.hpp"

namespace engine {

bool IsOpenableWebAddress(std::string_view url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme) return false;
  const size_t hostStart = url.find("//") + 2;
  if (hostStart >= url.size() || url[hostStart] == '/') return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool DesktopBrowser::OpenUrl(std::string_view url) {
  if (!IsOpenableWebAddress(url)) {
    Log::Error("Refused to open \"" + std::string(url) +
               "\": only http and https addresses are opened");
    return false;
  }
  if (!StartProgram({"xdg-open", std::string(url)})) {
    Log::Error("Cannot open " + std::string(url) + ": xdg-open could not be started");
    return false;
  }
  return true;
}

}  // namespace engine
