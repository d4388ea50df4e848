#pragma once

#include <memory>
#include <ostream>

#include "app/parlowen/transcript.hpp"

namespace parlowen {

// The story as a person reads it at a terminal or hears it from a screen reader: chapter titles,
// «speaker: line», chat and blog lines marked as such, the choices numbered. Panels and game
// states, which a reader does not need, are left out.
//
// `offersAtOnce`: a person playing sees the choices as soon as they are offered and answers
// them; a run that plays itself prints them once one is taken, with that one marked.
std::unique_ptr<TranscriptWriter> StoryTextWriter(std::ostream& out, bool offersAtOnce);

}  // namespace parlowen
