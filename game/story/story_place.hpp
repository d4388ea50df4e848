#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where a running chapter stands, in terms that outlive a rebuild of its script: the knot. A
// rebuilt script has new inner paths, but the author's knots keep their names.
namespace game {

// The top-level named containers of a compiled script (knots and functions), in the order the
// compiler wrote them; empty for a text that is no compiled script.
std::vector<std::string> KnotsOfScript(std::string_view compiledScript);

// The knot of the story's current place in a saved state ("" before the first knot or when the
// state names none).
std::string KnotOfState(std::string_view stateJson);

// The knot of `rebuilt` to go on at: `knot` itself when it is still there, else the nearest knot
// before it in `before` that is; "" (the beginning) when there is none.
std::string KnotToResumeAt(const std::string& knot, const std::vector<std::string>& before,
                           const std::vector<std::string>& rebuilt);

}  // namespace game
