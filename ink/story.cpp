/*
 * Forwards the public Story interface to a StoryImpl held by a unique_ptr, so that callers depend
 * on none of the runtime's types. Nearly every method passes its arguments straight on, and play
 * state lives entirely in the implementation. Only ContinueMaximally and ReachedEnd combine
 * several calls.
 */
#include "ink/story.hpp"

#include "ink/runtime/story_impl.hpp"

namespace ink {

Story::Story(std::string_view compiledJson) : impl_(std::make_unique<StoryImpl>(compiledJson)) {}
Story::Story(std::unique_ptr<StoryImpl> impl) : impl_(std::move(impl)) {}
// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// StoryImpl type.
Story::~Story() = default;
// The new story shares the loaded content with this one but has its own StoryImpl, so the JSON
// isn't parsed again and variables changed here don't carry over.
Story Story::Fresh() const { return Story(std::make_unique<StoryImpl>(impl_->Content())); }
// A moved-from Story holds a null impl_, so it may only be destroyed or assigned to.
Story::Story(Story&&) noexcept = default;
Story& Story::operator=(Story&&) noexcept = default;

bool Story::CanContinue() const { return impl_->CanContinue(); }
std::string Story::Continue() { return impl_->Continue(); }
// Joins lines until the story can't continue, and gives an empty string if it already can't.
std::string Story::ContinueMaximally() {
  std::string text;
  while (impl_->CanContinue()) text += impl_->Continue();
  return text;
}
// The implementation's method isn't const; the call compiles because const doesn't reach through
// the unique_ptr.
const std::string& Story::CurrentText() const { return impl_->CurrentText(); }
const std::vector<std::string>& Story::CurrentTags() const { return impl_->CurrentTags(); }
const std::vector<Choice>& Story::CurrentChoices() const { return impl_->CurrentChoices(); }
void Story::ChooseChoiceIndex(int index) { impl_->ChooseChoiceIndex(index); }
bool Story::HasVariable(std::string_view name) const { return impl_->HasVariable(name); }
Value Story::GetVariable(std::string_view name) const { return impl_->GetVariable(name); }
void Story::SetVariable(std::string_view name, const Value& value) {
  impl_->SetVariable(name, value);
}
std::vector<std::string> Story::GlobalVariableNames() const { return impl_->GlobalVariableNames(); }
void Story::ObserveVariable(std::string_view name,
                            std::function<void(const std::string&, const Value&)> observer) {
  impl_->ObserveVariable(name, std::move(observer));
}
void Story::RemoveAllVariableObservers() { impl_->RemoveAllVariableObservers(); }
std::string Story::StateToJson() const { return impl_->StateToJson(); }
void Story::LoadStateJson(std::string_view json) { impl_->LoadStateJson(json); }
void Story::SetSeed(int seed) { impl_->SetSeed(seed); }
void Story::BindExternalFunction(std::string_view name,
                                 std::function<Value(const std::vector<Value>&)> fn,
                                 bool lookaheadSafe) {
  impl_->BindExternal(name, std::move(fn), lookaheadSafe);
}
void Story::ChoosePathString(std::string_view path) { impl_->ChoosePathString(path); }
void Story::SwitchFlow(std::string_view name) { impl_->SwitchFlow(name); }
void Story::RemoveFlow(std::string_view name) { impl_->RemoveFlow(name); }
void Story::SwitchToDefaultFlow() { impl_->SwitchToDefaultFlow(); }
const std::vector<std::string>& Story::Warnings() const { return impl_->Warnings(); }
int Story::VisitCountAtPathString(std::string_view path) const {
  return impl_->VisitCountAtPathString(path);
}
// The flag describes the last Continue, so the second test keeps the answer false while there is
// more to run.
bool Story::ReachedEnd() const { return impl_->ReachedEnd() && !impl_->CanContinue(); }

}  // namespace ink
