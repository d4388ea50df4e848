// Saving the state of a story to JSON text and loading it back, in the layout ink's runtimes share.
#include <nlohmann/json.hpp>

#include "ink/runtime/story_impl.hpp"

namespace ink {

using namespace runtime;
using Json = nlohmann::ordered_json;

struct StateJson {
  static Json WriteValue(const Value& v) {
    switch (v.Kind()) {
      case ValueKind::Null: return "void";
      case ValueKind::Int: return v.AsInt();
      case ValueKind::Float: {
        float f = v.AsFloat();
        std::string text = FormatFloat(f);
        if (text.find_first_of(".E") == std::string::npos && text.find("Inf") == std::string::npos &&
            text != "NaN") {
          text += ".0";
        }
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded()) return static_cast<double>(f);
        return j;
      }
      case ValueKind::Bool: return v.AsBool();
      case ValueKind::String: return v.AsString() == "\n" ? std::string("\n") : "^" + v.AsString();
      case ValueKind::DivertTarget: return Json{{"^->", v.AsString()}};
      case ValueKind::VariablePointer: return Json{{"^var", v.AsString()}, {"ci", v.ContextIndex()}};
      case ValueKind::List: {
        const InkList& l = v.AsList();
        Json items = Json::object();
        for (const auto& item : l.Items) items[item.FullName()] = item.Value;
        Json j{{"list", items}};
        if (l.Items.empty() && !l.Origins.empty()) j["origins"] = l.Origins;
        return j;
      }
    }
    return "void";
  }

  static Value ReadValue(const Json& j) {
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number_integer()) return Value(static_cast<int>(j.get<int64_t>()));
    if (j.is_number_float()) return Value(static_cast<float>(j.get<double>()));
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (!s.empty() && s[0] == '^') return Value(s.substr(1));
      if (s == "\n") return Value(std::string("\n"));
      if (s == "void") return Value();
      throw StoryError("Saved state holds an unknown value '" + s + "'");
    }
    if (j.is_object()) {
      if (j.contains("^->") && j["^->"].is_string()) return Value::DivertTarget(j["^->"].get<std::string>());
      if (j.contains("^var") && j["^var"].is_string()) {
        int ci = j.contains("ci") && j["ci"].is_number_integer() ? j["ci"].get<int>() : -1;
        return Value::VariablePointer(j["^var"].get<std::string>(), ci);
      }
      if (j.contains("list") && j["list"].is_object()) {
        InkList l;
        for (auto it = j["list"].begin(); it != j["list"].end(); ++it) {
          auto dot = it.key().find('.');
          if (dot == std::string::npos || !it.value().is_number_integer()) {
            throw StoryError("Saved state holds a bad list item '" + it.key() + "'");
          }
          l.Items.push_back({it.key().substr(0, dot), it.key().substr(dot + 1), it.value().get<int>()});
        }
        if (j.contains("origins") && j["origins"].is_array()) {
          for (const auto& o : j["origins"]) {
            if (o.is_string() && std::find(l.Origins.begin(), l.Origins.end(), o.get<std::string>()) == l.Origins.end()) {
              l.Origins.push_back(o.get<std::string>());
            }
          }
        }
        return Value(std::move(l));
      }
    }
    throw StoryError("Saved state holds a value it cannot read: " + j.dump().substr(0, 80));
  }

  static Json WriteThread(const StoryImpl& s, const Thread& t) {
    Json stack = Json::array();
    for (const auto& e : t.stack) {
      Json je = Json::object();
      if (!e.pointer.IsNull()) {
        je["cPath"] = s.model_.PathOf(e.pointer.container);
        je["idx"] = e.pointer.index;
      }
      je["exp"] = e.inExpression;
      je["type"] = static_cast<int>(e.type);
      if (!e.temps.empty()) {
        Json temps = Json::object();
        for (const auto& temp : e.temps) temps[temp.name] = WriteValue(temp.value);
        je["temp"] = temps;
      }
      stack.push_back(je);
    }
    Json jt{{"callstack", stack}, {"threadIndex", t.index}};
    if (!t.previous.IsNull()) jt["previousContentObject"] = s.PathOf(t.previous);
    return jt;
  }

  static Pointer ReadPointer(StoryImpl& s, const Json& je) {
    if (!je.contains("cPath")) return Pointer{};
    const Json& cp = je["cPath"];
    if (!cp.is_string()) throw StoryError("Saved state has a bad call stack path");
    int container = s.model_.FindContainer(cp.get<std::string>());
    if (container < 0) {
      throw StoryError("Saved state refers to '" + cp.get<std::string>() + "', which this story does not have");
    }
    int idx = je.contains("idx") && je["idx"].is_number_integer() ? je["idx"].get<int>() : 0;
    return Pointer{container, idx};
  }

  static Thread ReadThread(StoryImpl& s, const Json& jt) {
    Thread t;
    if (!jt.is_object() || !jt.contains("callstack") || !jt["callstack"].is_array()) {
      throw StoryError("Saved state has a malformed thread");
    }
    for (const auto& je : jt["callstack"]) {
      if (!je.is_object()) throw StoryError("Saved state has a malformed call stack element");
      Element e;
      e.pointer = ReadPointer(s, je);
      e.inExpression = je.contains("exp") && je["exp"].is_boolean() && je["exp"].get<bool>();
      int type = je.contains("type") && je["type"].is_number_integer() ? je["type"].get<int>() : 0;
      if (type < 0 || type > 2) throw StoryError("Saved state has an unknown call stack element type");
      e.type = static_cast<PushPop>(type);
      if (je.contains("temp") && je["temp"].is_object()) {
        for (auto it = je["temp"].begin(); it != je["temp"].end(); ++it) {
          e.temps.push_back(Temp{it.key(), ReadValue(it.value())});
        }
      }
      t.stack.push_back(std::move(e));
    }
    if (t.stack.empty()) throw StoryError("Saved state has an empty call stack");
    t.index = jt.contains("threadIndex") && jt["threadIndex"].is_number_integer() ? jt["threadIndex"].get<int>() : 0;
    if (jt.contains("previousContentObject") && jt["previousContentObject"].is_string()) {
      Resolved r = ResolvePath(s.model_, jt["previousContentObject"].get<std::string>(), s.model_.containers[0].obj);
      t.previous = r.pointer;
    }
    return t;
  }

  static Json WriteFlow(const StoryImpl& s, const runtime::Flow& f) {
    Json threads = Json::array();
    for (const auto& t : f.callStack.threads) threads.push_back(WriteThread(s, t));
    Json jf{{"callstack", Json{{"threads", threads}, {"threadCounter", f.callStack.counter}}}};
    Json out = Json::array();
    for (const auto& o : f.output) {
      switch (o.kind) {
        case OutKind::Text: out.push_back(o.text == "\n" ? std::string("\n") : "^" + o.text); break;
        case OutKind::Glue: out.push_back("<>"); break;
        case OutKind::BeginString: out.push_back("str"); break;
        case OutKind::BeginTag: out.push_back("#"); break;
        case OutKind::EndTag: out.push_back("/#"); break;
        case OutKind::Tag: out.push_back(Json{{"#", o.text}}); break;
      }
    }
    jf["outputStream"] = out;
    Json choiceThreads = Json::object();
    for (const auto& c : f.choices) {
      bool live = false;
      for (const auto& t : f.callStack.threads) {
        if (t.index == c.originalThreadIndex) live = true;
      }
      if (!live) choiceThreads[std::to_string(c.originalThreadIndex)] = WriteThread(s, c.thread);
    }
    if (!choiceThreads.empty()) jf["choiceThreads"] = choiceThreads;
    Json choices = Json::array();
    int visible = 0;
    for (const auto& c : f.choices) {
      Json jc{{"text", c.text},
              {"index", c.invisibleDefault ? 0 : visible},
              {"originalChoicePath", c.sourcePath},
              {"originalThreadIndex", c.originalThreadIndex},
              {"targetPath", c.targetPath},
              {"isInvisibleDefault", c.invisibleDefault}};
      if (!c.invisibleDefault) ++visible;
      if (!c.tags.empty()) jc["tags"] = c.tags;
      choices.push_back(jc);
    }
    jf["currentChoices"] = choices;
    return jf;
  }

  static runtime::Flow ReadFlow(StoryImpl& s, const std::string& name, const Json& jf) {
    runtime::Flow f;
    f.name = name;
    if (!jf.is_object() || !jf.contains("callstack") || !jf["callstack"].is_object()) {
      throw StoryError("Saved state has a malformed flow '" + name + "'");
    }
    const Json& cs = jf["callstack"];
    if (!cs.contains("threads") || !cs["threads"].is_array() || cs["threads"].empty()) {
      throw StoryError("Saved state has a flow without threads");
    }
    for (const auto& jt : cs["threads"]) f.callStack.threads.push_back(ReadThread(s, jt));
    f.callStack.counter = cs.contains("threadCounter") && cs["threadCounter"].is_number_integer()
                              ? cs["threadCounter"].get<int>()
                              : 0;
    if (jf.contains("outputStream") && jf["outputStream"].is_array()) {
      for (const auto& o : jf["outputStream"]) {
        OutItem item;
        if (o.is_string()) {
          const std::string& t = o.get_ref<const std::string&>();
          if (!t.empty() && t[0] == '^') {
            item.kind = OutKind::Text;
            item.text = t.substr(1);
          } else if (t == "\n") {
            item.kind = OutKind::Text;
            item.text = "\n";
          } else if (t == "<>") {
            item.kind = OutKind::Glue;
          } else if (t == "str") {
            item.kind = OutKind::BeginString;
          } else if (t == "#") {
            item.kind = OutKind::BeginTag;
          } else if (t == "/#") {
            item.kind = OutKind::EndTag;
          } else {
            continue;
          }
        } else if (o.is_object() && o.contains("#") && o["#"].is_string()) {
          item.kind = OutKind::Tag;
          item.text = o["#"].get<std::string>();
        } else {
          continue;
        }
        if (item.kind == OutKind::Text) {
          item.textClass = item.text == "\n" ? 1 : (item.text.find_first_not_of(" \t") == std::string::npos ? 2 : 0);
        }
        f.output.push_back(std::move(item));
      }
    }
    std::map<int, Thread> choiceThreads;
    if (jf.contains("choiceThreads") && jf["choiceThreads"].is_object()) {
      for (auto it = jf["choiceThreads"].begin(); it != jf["choiceThreads"].end(); ++it) {
        choiceThreads[std::atoi(it.key().c_str())] = ReadThread(s, it.value());
      }
    }
    if (jf.contains("currentChoices") && jf["currentChoices"].is_array()) {
      for (const auto& jc : jf["currentChoices"]) {
        if (!jc.is_object()) throw StoryError("Saved state has a malformed choice");
        ChoiceRecord c;
        auto str = [&](const char* key) {
          if (!jc.contains(key) || !jc[key].is_string()) throw StoryError(std::string("Saved choice lacks ") + key);
          return jc[key].get<std::string>();
        };
        c.text = str("text");
        c.targetPath = str("targetPath");
        c.sourcePath = jc.contains("originalChoicePath") && jc["originalChoicePath"].is_string()
                           ? jc["originalChoicePath"].get<std::string>()
                           : std::string();
        c.invisibleDefault = jc.contains("isInvisibleDefault") && jc["isInvisibleDefault"].is_boolean() &&
                             jc["isInvisibleDefault"].get<bool>();
        c.originalThreadIndex = jc.contains("originalThreadIndex") && jc["originalThreadIndex"].is_number_integer()
                                    ? jc["originalThreadIndex"].get<int>()
                                    : 0;
        if (jc.contains("tags") && jc["tags"].is_array()) {
          for (const auto& t : jc["tags"]) {
            if (t.is_string()) c.tags.push_back(t.get<std::string>());
          }
        }
        if (s.model_.FindContainer(c.targetPath) < 0) {
          throw StoryError("Saved choice leads to '" + c.targetPath + "', which this story does not have");
        }
        bool found = false;
        for (const auto& t : f.callStack.threads) {
          if (t.index == c.originalThreadIndex) {
            c.thread = t;
            found = true;
          }
        }
        if (!found) {
          auto it = choiceThreads.find(c.originalThreadIndex);
          if (it == choiceThreads.end()) throw StoryError("Saved choice has no thread");
          c.thread = it->second;
        }
        f.choices.push_back(std::move(c));
      }
    }
    return f;
  }
};

std::string StoryImpl::StateToJson() const {
  Json flows = Json::object();
  for (const auto& [name, f] : flows_) flows[name] = StateJson::WriteFlow(*this, f);
  Json j{{"flows", flows}, {"currentFlowName", flow_->name}};
  Json vars = Json::object();
  for (size_t i = 0; i < globals_.size(); ++i) {
    if (i < defaultGlobals_.size() && globals_[i] == defaultGlobals_[i]) continue;
    vars[globalNames_[i]] = StateJson::WriteValue(globals_[i]);
  }
  j["variablesState"] = vars;
  Json eval = Json::array();
  for (const auto& v : evalStack_) eval.push_back(StateJson::WriteValue(v));
  j["evalStack"] = eval;
  Json visits = Json::object();
  Json turns = Json::object();
  for (size_t c = 0; c < model_.containers.size(); ++c) {
    if (visits_[c] != 0) visits[model_.PathOf(static_cast<int>(c))] = visits_[c];
    if (turns_[c] != kNoTurn) turns[model_.PathOf(static_cast<int>(c))] = turns_[c];
  }
  j["visitCounts"] = visits;
  j["turnIndices"] = turns;
  j["turnIdx"] = turnIndex_;
  j["storySeed"] = seed_;
  j["previousRandom"] = previousRandom_;
  j["inkSaveVersion"] = 10;
  j["inkFormatVersion"] = 21;
  return j.dump();
}

void StoryImpl::LoadStateJson(std::string_view text) {
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF) text.remove_prefix(3);
  if (JsonNestingDepth(text) > kMaxNesting) throw StoryError("Saved state nests too deeply");
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw StoryError("Saved state is not valid JSON");
  if (!j.contains("inkSaveVersion") || !j["inkSaveVersion"].is_number_integer()) {
    throw StoryError("Saved state has no save version");
  }
  int saveVersion = j["inkSaveVersion"].get<int>();
  if (saveVersion < 8) throw StoryError("Saved state is too old to load (version " + std::to_string(saveVersion) + ")");
  if (!j.contains("flows") || !j["flows"].is_object() || j["flows"].empty()) {
    throw StoryError("Saved state has no flows");
  }
  std::map<std::string, runtime::Flow> flows;
  for (auto it = j["flows"].begin(); it != j["flows"].end(); ++it) {
    flows.emplace(it.key(), StateJson::ReadFlow(*this, it.key(), it.value()));
  }
  std::string current = j.contains("currentFlowName") && j["currentFlowName"].is_string()
                            ? j["currentFlowName"].get<std::string>()
                            : std::string(kDefaultFlow);
  if (!flows.count(current)) throw StoryError("Saved state names a current flow it does not hold");
  std::vector<Value> globals = defaultGlobals_;
  if (j.contains("variablesState") && j["variablesState"].is_object()) {
    for (auto it = j["variablesState"].begin(); it != j["variablesState"].end(); ++it) {
      auto g = globalIndex_.find(it.key());
      if (g == globalIndex_.end()) continue;
      globals[static_cast<size_t>(g->second)] = StateJson::ReadValue(it.value());
    }
  }
  std::vector<Value> eval;
  if (j.contains("evalStack") && j["evalStack"].is_array()) {
    for (const auto& v : j["evalStack"]) eval.push_back(StateJson::ReadValue(v));
  }
  std::vector<int> visits(model_.containers.size(), 0);
  std::vector<int> turns(model_.containers.size(), kNoTurn);
  auto readCounts = [&](const char* key, std::vector<int>& into) {
    if (!j.contains(key) || !j[key].is_object()) return;
    for (auto it = j[key].begin(); it != j[key].end(); ++it) {
      int c = model_.FindContainer(it.key());
      if (c < 0 || !it.value().is_number_integer()) continue;
      into[static_cast<size_t>(c)] = it.value().get<int>();
    }
  };
  readCounts("visitCounts", visits);
  readCounts("turnIndices", turns);
  auto integer = [&](const char* key, int fallback) {
    return j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : fallback;
  };
  flows_ = std::move(flows);
  flow_ = &flows_[current];
  globals_ = std::move(globals);
  evalStack_ = std::move(eval);
  tagStack_.clear();
  visits_ = std::move(visits);
  turns_ = std::move(turns);
  turnIndex_ = integer("turnIdx", -1);
  seed_ = integer("storySeed", 0);
  previousRandom_ = integer("previousRandom", 0);
  snapshotActive_ = false;
  journal_.clear();
  diverted_ = Pointer{};
  didSafeExit_ = false;
  hasError_ = false;
  textDirty_ = true;
  choicesDirty_ = true;
}

}  // namespace ink
