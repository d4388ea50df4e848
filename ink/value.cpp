/*
 * Holds the conversions, comparisons, printing and list access of the runtime's values. The kind
 * tag of a `Value` decides which storage counts: numbers and bools share a union, text of several
 * kinds sits in `str_`, and items sit behind a shared pointer. Copies of a `Value` therefore share
 * one `InkList` until `MutableList` separates them, so list changes have to go through that method
 * while `AsList` only reads. Conversions do not throw on an unsuitable kind; they fall back to
 * zero, false or empty.
 */
#include "ink/value.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ink {

bool InkList::Contains(std::string_view fullName) const {
  for (const auto& item : Items) {
    // The length test comes first because it keeps the index of the dot and the later `substr` in
    // range. For "Colors.red" it needs 6 + 1 + 3 = 10 characters. Comparing in place also avoids
    // building a full name for each item.
    if (item.OriginName.size() + 1 + item.ItemName.size() == fullName.size() &&
        fullName.substr(0, item.OriginName.size()) == item.OriginName &&
        fullName[item.OriginName.size()] == '.' &&
        fullName.substr(item.OriginName.size() + 1) == item.ItemName) {
      return true;
    }
  }
  return false;
}

// Items with the same number are ordered by origin; if that ties too, the stable sort leaves them
// in the order they had.
void InkList::Sort() {
  std::stable_sort(Items.begin(), Items.end(), [](const ListItem& a, const ListItem& b) {
    if (a.Value != b.Value) return a.Value < b.Value;
    return a.OriginName < b.OriginName;
  });
}

std::string InkList::ToString() const {
  // Sorting a copy keeps this method const and leaves the order of `Items` untouched.
  InkList sorted = *this;
  sorted.Sort();
  std::string out;
  for (size_t i = 0; i < sorted.Items.size(); ++i) {
    if (i > 0) out += ", ";
    out += sorted.Items[i].ItemName;
  }
  return out;
}

// Compares as sets: order, item numbers and `Origins` play no part. Equal sizes plus a search in
// one direction are enough only while the items of a list are distinct.
bool InkList::operator==(const InkList& other) const {
  if (Items.size() != other.Items.size()) return false;
  for (const auto& item : Items) {
    bool found = false;
    for (const auto& o : other.Items) {
      if (o.ItemName == item.ItemName && o.OriginName == item.OriginName) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

Value::Value(InkList list)
    : kind_(ValueKind::List), list_(std::make_shared<InkList>(std::move(list))) {}

Value Value::DivertTarget(std::string path) {
  Value v;
  v.kind_ = ValueKind::DivertTarget;
  v.str_ = std::move(path);
  return v;
}

// The name and the frame index use separate storage (`str_` and the union), so both are held at
// once, and equality compares both.
Value Value::VariablePointer(std::string name, int contextIndex) {
  Value v;
  v.kind_ = ValueKind::VariablePointer;
  v.str_ = std::move(name);
  v.i_ = contextIndex;
  return v;
}

int Value::AsInt() const {
  switch (kind_) {
    case ValueKind::Int:
      return i_;
    case ValueKind::Float: {
      if (!std::isfinite(f_)) return 0;
      // A float cannot hold 2147483647, so this literal rounds up to 2147483648. The largest float
      // below it, 2147483520, still fits an int. Without the two clamps the cast would be
      // undefined for larger magnitudes.
      if (f_ >= 2147483647.0f) return 2147483647;
      if (f_ <= -2147483648.0f) return -2147483647 - 1;
      return static_cast<int>(f_);
    }
    case ValueKind::Bool:
      return b_ ? 1 : 0;
    default:
      return 0;
  }
}

float Value::AsFloat() const {
  switch (kind_) {
    case ValueKind::Int:
      return static_cast<float>(i_);
    case ValueKind::Float:
      return f_;
    case ValueKind::Bool:
      return b_ ? 1.0f : 0.0f;
    default:
      return 0.0f;
  }
}

// A string is true when it has any characters, so "0" and "false" both count as true. NaN is true
// as well, since it differs from zero.
bool Value::AsBool() const {
  switch (kind_) {
    case ValueKind::Int:
      return i_ != 0;
    case ValueKind::Float:
      return f_ != 0.0f;
    case ValueKind::Bool:
      return b_;
    case ValueKind::String:
      return !str_.empty();
    case ValueKind::List:
      return list_ && !list_->Items.empty();
    case ValueKind::DivertTarget:
    case ValueKind::VariablePointer:
      return true;
    default:
      return false;
  }
}

// Returns the stored text without converting: an Int gives an empty string here, while `ToString`
// gives its digits.
const std::string& Value::AsString() const { return str_; }

const InkList& Value::AsList() const {
  // The static list outlives the call, so a value that holds no list can still return a valid
  // reference.
  static const InkList empty;
  return list_ ? *list_ : empty;
}

// Copies on write: a list shared with another `Value` is cloned before it is handed out. A value
// of another kind becomes an empty list. Don't keep the reference across a copy of this `Value`,
// because the copy shares the list again and writes would reach both.
InkList& Value::MutableList() {
  if (!list_) {
    list_ = std::make_shared<InkList>();
  } else if (list_.use_count() > 1) {
    list_ = std::make_shared<InkList>(*list_);
  }
  kind_ = ValueKind::List;
  return *list_;
}

std::string FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  // `to_chars` writes no terminating zero, so the length comes from the returned pointer. Whole
  // numbers get no decimal part: 2.0f gives "2".
  std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
  // Exponent form as the original prints it: 1E+20, 1E-07.
  auto e = digits.find('e');
  if (e == std::string_view::npos) return std::string(digits);
  std::string_view exponent = digits.substr(e + 1);
  char sign = '+';
  if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
    sign = exponent[0];
    exponent.remove_prefix(1);
  }
  std::string text(digits.substr(0, e));
  text.push_back('E');
  text.push_back(sign);
  if (exponent.size() < 2) text.push_back('0');
  text.append(exponent);
  return text;
}

std::string Value::ToString() const {
  switch (kind_) {
    case ValueKind::Int:
      return std::to_string(i_);
    case ValueKind::Float:
      return FormatFloat(f_);
    case ValueKind::Bool:
      return b_ ? "true" : "false";
    case ValueKind::String:
      return str_;
    case ValueKind::DivertTarget:
      return "DivertTargetValue(" + str_ + ")";
    case ValueKind::VariablePointer:
      return "VariablePointerValue(" + str_ + ")";
    case ValueKind::List:
      return AsList().ToString();
    default:
      return "";
  }
}

// Kinds must match before contents are compared, so Int 1, Float 1.0 and Bool true are all
// different. A Float holding NaN is not equal even to itself.
bool Value::operator==(const Value& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case ValueKind::Null:
      return true;
    case ValueKind::Int:
      return i_ == other.i_;
    case ValueKind::Float:
      return f_ == other.f_;
    case ValueKind::Bool:
      return b_ == other.b_;
    case ValueKind::String:
    case ValueKind::DivertTarget:
      return str_ == other.str_;
    case ValueKind::VariablePointer:
      return str_ == other.str_ && i_ == other.i_;
    case ValueKind::List:
      return AsList() == other.AsList();
  }
  return false;
}

}  // namespace ink
