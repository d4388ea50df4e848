#pragma once
// Plays a compiled ink story (ink's JSON runtime format, versions 19 to 21).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ink/value.hpp"

namespace ink {

// Every error the host sees from the runtime; the message names the path in the story.
class StoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Choice {
  std::string Text;
  std::vector<std::string> Tags;
  int Index = 0;
};

class StoryImpl;

class Story {
 public:
  explicit Story(
      std::string_view compiledJson);  // throws StoryError for a malformed/unsupported file
  ~Story();
  Story(const Story&) = delete;
  Story& operator=(const Story&) = delete;
  Story(Story&&) noexcept;
  Story& operator=(Story&&) noexcept;

  // A new story at its start on the content this one loaded, without reading the file again
  // (seed, bound externals and observers are not carried over). Stories made this way share
  // their content: play them from one thread at a time.
  Story Fresh() const;

  bool CanContinue() const;
  std::string Continue();  // one line; throws StoryError on a runtime error
  std::string ContinueMaximally();
  const std::string& CurrentText() const;
  const std::vector<std::string>& CurrentTags() const;
  const std::vector<Choice>& CurrentChoices() const;
  void ChooseChoiceIndex(int index);  // throws StoryError when out of range

  bool HasVariable(std::string_view name) const;
  Value GetVariable(std::string_view name) const;  // throws StoryError for an unknown variable
  void SetVariable(std::string_view name, const Value& value);
  std::vector<std::string> GlobalVariableNames() const;  // declaration order
  void ObserveVariable(std::string_view name,
                       std::function<void(const std::string&, const Value&)> observer);
  void RemoveAllVariableObservers();

  std::string StateToJson() const;
  void LoadStateJson(std::string_view json);  // throws StoryError
  void SetSeed(int seed);

  void BindExternalFunction(std::string_view name,
                            std::function<Value(const std::vector<Value>&)> fn,
                            bool lookaheadSafe = true);
  void ChoosePathString(std::string_view path);
  void SwitchFlow(std::string_view name);
  void RemoveFlow(std::string_view name);
  void SwitchToDefaultFlow();

  const std::vector<std::string>& Warnings() const;

  // How often the container at a path ("knot", "knot.stitch") was entered; 0 for one whose visits
  // are not counted. StoryError when no container has that path.
  int VisitCountAtPathString(std::string_view path) const;
  // Whether the story stopped at `-> END`, as opposed to `-> DONE` or running out (false while it
  // can continue).
  bool ReachedEnd() const;

 private:
  explicit Story(std::unique_ptr<StoryImpl> impl);
  std::unique_ptr<StoryImpl> impl_;
};

}  // namespace ink
