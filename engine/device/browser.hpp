#pragma once

#include <string_view>

namespace engine {

class Browser {
 public:
  virtual ~Browser() = default;
  // Opens a web address in the user's browser; false when refused or it could not start.
  virtual bool OpenUrl(std::string_view url) = 0;
};

// Only http:// and https:// addresses without spaces or control characters.
bool IsOpenableWebAddress(std::string_view url);

// Hands the address to xdg-open as a single argument.
class DesktopBrowser : public Browser {
 public:
  bool OpenUrl(std::string_view url) override;
};

}  // namespace engine
