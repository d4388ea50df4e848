#include "game/ui/typed_text.hpp"

#include <algorithm>

#include "engine/ui/label.hpp"

namespace game {

void TypedText::Start(engine::Label& target, float perSecond) {
  label = &target;
  charactersPerSecond = perSecond;
  typed = 0.0f;
  count = target.CharacterCount();
  applied = count;  // the label shows everything until the first Apply
  if (charactersPerSecond <= 0.0f) typed = static_cast<float>(count);
  Apply();
}

void TypedText::Advance(float seconds) {
  if (!IsTyping()) return;
  typed = std::min(static_cast<float>(count), typed + seconds * charactersPerSecond);
  Apply();
}

void TypedText::Apply() {
  if (!label) return;
  const auto shown = std::min(count, static_cast<std::size_t>(typed));
  // Characters that became visible need the label's colours back; the others stay hidden.
  if (shown > applied) label->ForceMeshUpdate();
  for (std::size_t i = shown; i < count; ++i) label->SetCharacterAlpha(i, 0);
  applied = shown;
}

void TypedText::Finish() {
  if (!IsTyping()) return;
  typed = static_cast<float>(count);
  Apply();
}

void TypedText::Stop() {
  label = nullptr;
  count = 0;
  typed = 0.0f;
}

bool TypedText::IsTyping() const { return label && typed < static_cast<float>(count); }

}  // namespace game
