/*
 * Keeps one measurer for the whole program, together with a counter that changes whenever earlier
 * measurements may no longer hold.
 */
#include "engine/ui/text_measurer.hpp"

namespace engine {
namespace {

struct Current {
  std::shared_ptr<const TextMeasurer> measurer = std::make_shared<HeadlessTextMeasurer>();
  unsigned generation = 0;
};

Current& GetCurrent() {
  static Current current;
  return current;
}

}  // namespace

float HeadlessTextMeasurer::Advance(char32_t character, const TextStyle& style) const {
  if (character == U'\n') return 0.0f;
  return style.fontSize * 0.5f;
}

float HeadlessTextMeasurer::LineHeight(const TextStyle& style) const {
  return style.fontSize * 1.2f;
}

// The reference may dangle after SetTextMeasurer replaces the measurer, so fetch it again rather
// than store it.
const TextMeasurer& GetTextMeasurer() { return *GetCurrent().measurer; }

void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
  Current& current = GetCurrent();
  // Null brings the headless measurer back, so GetTextMeasurer always has an object to return.
  current.measurer = measurer ? std::move(measurer) : std::make_shared<HeadlessTextMeasurer>();
  ++current.generation;
}

unsigned TextMeasurerGeneration() { return GetCurrent().generation; }

void InvalidateTextLayouts() { ++GetCurrent().generation; }

}  // namespace engine
