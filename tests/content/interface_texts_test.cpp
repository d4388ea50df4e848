#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// A translator works from this record: every text a player reads on the game's own screens has
// its Russian and its English form there.
TEST(InterfaceTexts, EveryTextHasARussianAndAnEnglishForm) {
  std::ifstream file(std::string(PARLOWEN_RESOURCES_DIR) + "/Settings/Interface Texts.json");
  ASSERT_TRUE(file.good());
  const nlohmann::json record = nlohmann::json::parse(file);
  ASSERT_TRUE(record.is_object());
  for (const auto& [key, entry] : record.items()) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(entry.is_object());
    for (const char* language : {"ru", "en"}) {
      const auto text = entry.find(language);
      ASSERT_NE(text, entry.end()) << language;
      ASSERT_TRUE(text->is_string()) << language;
      EXPECT_FALSE(text->get<std::string>().empty()) << language;
    }
  }
}

}  // namespace
