/*
 * Builds the text in call order, with commas and colons put in by the writer itself. Key and the
 * value methods first go through Separate, which looks at the innermost open object or array.
 * Inside an object, each value needs a Key call before it, and each Begin needs its End before
 * Take hands the text over.
 */
#pragma once
// Writes JSON text straight into a string, for saved states.
#include <charconv>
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
    // The longest int64_t has 20 characters, sign included, so to_chars cannot run out of room.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out_.append(buffer, static_cast<size_t>(end - buffer));
  }
  void Bool(bool v) {
    Separate();
    out_ += v ? "true" : "false";
  }
  // Goes out unescaped, so text must already be one complete JSON value.
  void Raw(std::string_view text) {
    Separate();
    out_ += text;
  }
  std::string Take() { return std::move(out_); }

 private:
  void Open(char c) {
    Separate();
    out_ += c;
    first_.push_back(1);
  }
  void Close(char c) {
    out_ += c;
    first_.pop_back();
  }
  void Separate() {
    // A value right after its key takes no comma. With Key a, Int 1, Key b, Int 2 the second Key
    // finds first_ at 0 and writes the comma: {"a":1,"b":2}.
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (!first_.empty()) {
      if (!first_.back()) out_ += ',';
      first_.back() = 0;
    }
  }
  void WriteString(std::string_view s);

  std::string out_;
  // One entry per open object or array, innermost last: 1 until something is written in it.
  std::vector<uint8_t> first_;
  bool afterKey_ = false;
};

}  // namespace ink::runtime
