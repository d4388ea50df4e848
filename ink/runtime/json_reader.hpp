#pragma once
// A small pull reader for JSON text: the story loader walks compiled stories with it directly,
// without building a document first.
#include <cstdint>
#include <string>
#include <string_view>

namespace ink::runtime {

class JsonReader {
 public:
  // `what` names the document in error messages ("Story JSON", "Saved state").
  explicit JsonReader(std::string_view text, const char* what = "Story JSON")
      : p_(text.data()), begin_(text.data()), end_(text.data() + text.size()), what_(what) {}

  // Next non-space character without consuming it; 0 at the end of the text.
  char Peek() {
    SkipSpace();
    return p_ < end_ ? *p_ : '\0';
  }
  bool AtEnd() {
    SkipSpace();
    return p_ >= end_;
  }
  void Expect(char c) {
    if (p_ < end_ && *p_ == c) {  // compiled stories have no white space between tokens
      ++p_;
      return;
    }
    ExpectAfterSpace(c);
  }
  bool TryConsume(char c) {
    if (Peek() == c) {
      ++p_;
      return true;
    }
    return false;
  }
  void ReadString(std::string& out);
  // Reads an object: for each member, its name goes into `key` and onMember() reads its value.
  template <typename OnMember>
  void ReadMembers(std::string& key, OnMember&& onMember) {
    Expect('{');
    if (TryConsume('}')) return;
    do {
      ReadString(key);
      Expect(':');
      onMember();
    } while (TryConsume(','));
    Expect('}');
  }
  // Reads an array: onElement() reads each element.
  template <typename OnElement>
  void ReadElements(OnElement&& onElement) {
    Expect('[');
    if (TryConsume(']')) return;
    do {
      onElement();
    } while (TryConsume(','));
    Expect(']');
  }
  // A number: sets isInteger and fills one of the two.
  void ReadNumber(bool& isInteger, int64_t& integer, double& real);
  bool ReadBool();
  void ReadNull();
  int ReadInt();             // a whole number that fits an int
  void Skip(int depth = 0);  // any value
  [[noreturn]] void Fail(const std::string& what) const;
  size_t Offset() const { return static_cast<size_t>(p_ - begin_); }

 private:
  void ExpectAfterSpace(char c);
  void SkipSpace() {
    while (p_ < end_ && static_cast<unsigned char>(*p_) <= ' ' &&
           (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
      ++p_;
    }
  }
  const char* p_;
  const char* begin_;
  const char* end_;
  const char* what_;
};

}  // namespace ink::runtime
