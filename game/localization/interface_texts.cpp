/*
 * Answers requests for screen texts from one JSON record, which is loaded at the first request and
 * then cached. Every request goes through Find, which asks for the selected language each time, so
 * a change of language needs no reload. UseRecord puts a record in the cache and shuts the
 * resource out until it is called with null.
 */
#include "game/localization/interface_texts.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <set>

#include "engine/assets/resources.hpp"
#include "engine/log/log.hpp"
#include "game/localization/localization_manager.hpp"

namespace game::InterfaceTexts {
namespace {

constexpr std::string_view RecordPath = "Settings/Interface Texts";

struct State {
  std::optional<nlohmann::json> record;
  // The resources folder the record was read from: a new root (another launch in one process)
  // reads it again.
  std::filesystem::path loadedFrom;
  // Set while UseRecord's record is in force; Record() then neither loads nor compares roots.
  bool given = false;
  // Keys whose absence was already logged, so a text asked for repeatedly does not fill the log.
  std::set<std::string, std::less<>> reported;
};

// A cache of one content record, not state of the game: it outlives a reset of the process state.
State& GetState() {
  static State state;
  return state;
}

const nlohmann::json& Record() {
  State& state = GetState();
  if (!state.given && (!state.record || state.loadedFrom != engine::Resources::Root())) {
    state.loadedFrom = engine::Resources::Root();
    state.record = engine::Resources::Load<nlohmann::json>(RecordPath);
    if (state.record && !state.record->is_object()) {
      engine::Log::Error(engine::LogCategory::Content,
                         "Interface Texts: the record is not an object of texts by key");
      state.record = nlohmann::json::object();
    }
    // An empty object stands in for a failed load: the dereference below stays valid, and the load
    // is not tried again until the root changes.
    if (!state.record) state.record = nlohmann::json::object();
  }
  return *state.record;
}

std::optional<std::string> StringAt(const nlohmann::json& entry, const char* language) {
  const auto found = entry.find(language);
  // An empty string counts as no text, so an empty "en" falls through to "ru".
  if (found == entry.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
    return std::nullopt;
  return found->get<std::string>();
}

std::optional<std::string> Find(std::string_view key) {
  const nlohmann::json& record = Record();
  const auto entry = record.find(key);
  if (entry == record.end()) return std::nullopt;
  if (entry->is_string()) return entry->get<std::string>();
  if (!entry->is_object()) return std::nullopt;
  if (LocalizationManager::SelectedLanguage() == LanguageType::Eng)
    if (auto english = StringAt(*entry, "en")) return english;
  return StringAt(*entry, "ru");
}

}  // namespace

std::string Get(std::string_view key) {
  if (auto text = Find(key)) return std::move(*text);
  State& state = GetState();
  if (state.reported.insert(std::string(key)).second)
    engine::Log::Error(engine::LogCategory::Content,
                       "Interface Texts: there is no text with key: " + std::string(key));
  return std::string(key);
}

// Asks Find rather than Get, so that probing for an optional text logs nothing.
bool Has(std::string_view key) { return Find(key).has_value(); }

std::string Format(std::string_view key, std::string_view first) {
  const std::string pattern = Get(key);
  try {
    // The pattern comes from data, so it is checked here and not at compile time: "Day {0}" with
    // "3" gives "Day 3", while a stray "{" throws and the raw pattern is shown.
    return fmt::format(fmt::runtime(pattern), first);
  } catch (const fmt::format_error&) {
    engine::Log::Error(engine::LogCategory::Content,
                       "Interface Texts: the text of " + std::string(key) + " is not a format");
    return pattern;
  }
}

void UseRecord(nlohmann::json record) {
  State& state = GetState();
  // Null is tested before the record is moved from. Without a record, the next Record() call loads
  // the resource.
  state.given = !record.is_null();
  state.record = state.given ? std::optional<nlohmann::json>(std::move(record)) : std::nullopt;
  state.reported.clear();
}

}  // namespace game::InterfaceTexts
