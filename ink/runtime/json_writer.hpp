#pragma once
// Writes JSON text straight into a string, for saved states.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ink::runtime {

class JsonWriter {
 public:
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  void Key(std::string_view key) {
    Separate();
    WriteString(key);
    out_ += ':';
    afterKey_ = true;
  }
  void String(std::string_view s) {
    Separate();
    WriteString(s);
  }
  void Int(int64_t v) {
    Separate();
    out_ += std::to_string(v);
  }
  void Bool(bool v) {
    Separate();
    out_ += v ? "true" : "false";
  }
  void Raw(std::string_view text) {
    Separate();
    out_ += text;
  }
  std::string Take() { return std::move(out_); }

 private:
  void Open(char c) {
    Separate();
    out_ += c;
    first_.push_back(true);
  }
  void Close(char c) {
    out_ += c;
    first_.pop_back();
  }
  void Separate() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (!first_.empty()) {
      if (!first_.back()) out_ += ',';
      first_.back() = false;
    }
  }
  void WriteString(std::string_view s);

  std::string out_;
  std::vector<bool> first_;
  bool afterKey_ = false;
};

}  // namespace ink::runtime
