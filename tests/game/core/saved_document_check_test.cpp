/*
 * Tests a checker of the whole saved JSON document. Sound builds a document that passes; each
 * table row applies one change to a copy of it, and the check must fail with an error that names
 * the broken key or rule. An empty document and a complete timed wait show what must still pass.
 */
#include "game/core/saved_document_check.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace game {
namespace {

// A document the game writes mid-chapter, then one row per invariant with a document that
// breaks it (the invariants are listed in game/core/README.md).
nlohmann::json Sound() {
  return nlohmann::json::parse(R"({
    "CSM": 1, "CSCCI": 1, "CSLOCI": 2,
    "CSIS": {"CurrentChapterIndex": 1, "CurrentStateInChapter": "{}"}
  })");
}

TEST(SavedDocumentCheckTest, EachInvariantRefusesTheDocumentThatBreaksIt) {
  EXPECT_TRUE(CheckSavedDocument(Sound()));
  EXPECT_TRUE(
      CheckSavedDocument(nlohmann::json::object()));  // a fresh install writes keys one by one
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> breakIt;
    const char* named;
  };
  // Rows change one thing relative to Sound: a current chapter of 3 exceeds the last opened 2, and
  // mode 8 fails because Sound carries no timer record.
  const std::vector<Case> cases = {
      {"mode 3 (no mode has it)", [](auto& d) { d["CSM"] = 3; }, "\"CSM\""},
      {"mode as text", [](auto& d) { d["CSM"] = "InPerson"; }, "\"CSM\""},
      {"negative chapter", [](auto& d) { d["CSCCI"] = -7; }, "\"CSCCI\""},
      {"huge last opened", [](auto& d) { d["CSLOCI"] = 1e300; }, "\"CSLOCI\""},
      {"current past last opened", [](auto& d) { d["CSCCI"] = 3; }, "past the last opened"},
      {"story state without index", [](auto& d) { d["CSIS"].erase("CurrentChapterIndex"); },
       "\"CSIS\""},
      {"story state not text", [](auto& d) { d["CSIS"]["CurrentStateInChapter"] = 5; }, "\"CSIS\""},
      {"timed wait without its timer", [](auto& d) { d["CSM"] = 8; }, "generic timer"},
      {"journey without its record", [](auto& d) { d["CSM"] = 5; }, "journey"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each row keeps one row's damage out of the next.
    nlohmann::json document = Sound();
    c.breakIt(document);
    const engine::Status checked = CheckSavedDocument(document);
    ASSERT_FALSE(checked);
    EXPECT_NE(checked.Error().find(c.named), std::string::npos) << checked.Error();
  }
  // Mode 8 itself is valid: with its GTSTIQ record present the document passes.
  nlohmann::json waiting = Sound();
  waiting["CSM"] = 8;
  waiting["GTSTIQ"] = {
      {"GenericTimerTag", "t"}, {"GenericTimerTimeInSeconds", 30}, {"CurrentGenericTimerTime", 4}};
  EXPECT_TRUE(CheckSavedDocument(waiting));
}

}  // namespace
}  // namespace game
