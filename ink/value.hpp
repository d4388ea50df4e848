#pragma once
// A value of the ink runtime: what variables hold and what the evaluation stack carries.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

// One item of a list value: the list it was declared in (its origin), its name and its number.
struct ListItem {
  std::string OriginName;
  std::string ItemName;
  int Value = 0;
  std::string FullName() const { return OriginName + "." + ItemName; }
};

// A list value: a set of items, kept sorted by value (then by full name). `Origins` names the
// lists the value belongs to even when it holds no item (so that LIST_ALL of an empty value works).
class InkList {
 public:
  std::vector<ListItem> Items;
  std::vector<std::string> Origins;

  bool Contains(std::string_view fullName) const;
  bool Empty() const { return Items.empty(); }
  // Items joined by ", " in value order, as ink prints a list.
  std::string ToString() const;
  void Sort();
  bool operator==(const InkList& other) const;
};

// A double as the nearest 32-bit float; beyond the float range, infinity.
inline float NarrowToFloat(double v) {
  if (v > 3.4028234663852886e38) return __builtin_huge_valf();
  if (v < -3.4028234663852886e38) return -__builtin_huge_valf();
  return static_cast<float>(v);
}

enum class ValueKind : uint8_t {
  Null,
  Int,
  Float,
  Bool,
  String,
  DivertTarget,
  VariablePointer,
  List
};

class Value {
 public:
  Value() = default;
  Value(int v) : kind_(ValueKind::Int), i_(v) {}
  Value(float v) : kind_(ValueKind::Float), f_(v) {}
  Value(double v) : kind_(ValueKind::Float), f_(NarrowToFloat(v)) {}
  Value(bool v) : kind_(ValueKind::Bool), b_(v) {}
  Value(std::string v) : kind_(ValueKind::String), str_(std::move(v)) {}
  Value(const char* v) : kind_(ValueKind::String), str_(v) {}
  Value(InkList list);
  static Value DivertTarget(std::string path);
  // A reference to a variable; contextIndex -1 unknown, 0 global, >0 a call-stack frame (1-based).
  static Value VariablePointer(std::string name, int contextIndex = -1);

  ValueKind Kind() const { return kind_; }
  bool IsNull() const { return kind_ == ValueKind::Null; }
  bool IsNumeric() const {
    return kind_ == ValueKind::Int || kind_ == ValueKind::Float || kind_ == ValueKind::Bool;
  }

  int AsInt() const;                    // ints, floats (truncated toward zero), bools
  float AsFloat() const;                // ints, floats, bools
  bool AsBool() const;                  // ink truthiness
  const std::string& AsString() const;  // strings, divert target paths, variable names
  const InkList& AsList() const;
  InkList& MutableList();
  int ContextIndex() const { return i_; }
  // The text ink prints for this value.
  std::string ToString() const;

  bool operator==(const Value& other) const;

 private:
  ValueKind kind_ = ValueKind::Null;
  union {
    int32_t i_ = 0;
    float f_;
    bool b_;
  };
  std::string str_;
  std::shared_ptr<InkList> list_;
};

// ink's text for a 32-bit float: the shortest decimal that reads back as the same float.
std::string FormatFloat(float value);

}  // namespace ink
