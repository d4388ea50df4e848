// Operators and built-in functions on values.
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "ink/runtime/limits.hpp"
#include "ink/runtime/story_impl.hpp"

namespace ink {

using namespace runtime;

namespace {

// Indexed by the enum's numeric value, so the table must list one symbol per Native enumerator in
// declaration order: Divide is 2 and picks "/". An enumerator added or moved without the same
// change here makes error messages name the wrong operator, or reads past the table.
const char* OpName(Native op) {
  static const char* names[] = {
      "+",   "-",        "/",        "*",        "%",          "_",          "==",         ">",
      "<",   ">=",       "<=",       "!=",       "!",          "&&",         "||",         "MIN",
      "MAX", "POW",      "FLOOR",    "CEILING",  "INT",        "FLOAT",      "?",          "!?",
      "L^",  "LIST_MIN", "LIST_MAX", "LIST_ALL", "LIST_COUNT", "LIST_VALUE", "LIST_INVERT"};
  return names[static_cast<int>(op)];
}

// Tells CallNative whether to pop one operand or two. A one-operand operator left out of the
// switch counts as binary and takes an extra value off the stack.
bool IsUnary(Native op) {
  switch (op) {
    case Native::Negate:
    case Native::Not:
    case Native::Floor:
    case Native::Ceiling:
    case Native::Int:
    case Native::Float:
    case Native::ListMin:
    case Native::ListMax:
    case Native::ListAll:
    case Native::ListCount:
    case Native::ListValue:
    case Native::ListInvert:
      return true;
    default:
      return false;
  }
}

// Rank used for coercion: CallNative takes the higher rank of two operands and converts both to
// that kind. It compares the result with the literal numbers 0, 1, 3 and 8, so they have to change
// together.
int TypeOrder(ValueKind k) {
  switch (k) {
    case ValueKind::Bool:
      return -1;
    case ValueKind::Int:
      return 0;
    case ValueKind::Float:
      return 1;
    case ValueKind::List:
      return 2;
    case ValueKind::String:
      return 3;
    case ValueKind::DivertTarget:
      return 8;
    case ValueKind::VariablePointer:
      return 9;
    default:
      return -2;
  }
}

// Keeps the low 32 bits of a 64-bit result, so integer arithmetic wraps around instead of
// overflowing a signed int: 2147483647 + 1 becomes -2147483648.
int32_t Wrap(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// The comparisons, logic, MIN, MAX and POW, which read the same for ints and floats.
template <typename Number>
std::optional<Value> SharedNumberOp(Native op, Number x, Number y) {
  // An empty result means the operator is not a shared one, and the caller goes on to its own
  // switch.
  const Number zero{};
  switch (op) {
    case Native::Equal:
      return Value(x == y);
    case Native::Greater:
      return Value(x > y);
    case Native::Less:
      return Value(x < y);
    case Native::GreaterOrEqual:
      return Value(x >= y);
    case Native::LessOrEqual:
      return Value(x <= y);
    case Native::NotEqual:
      return Value(x != y);
    case Native::Not:
      return Value(x == zero);
    case Native::And:
      return Value(x != zero && y != zero);
    case Native::Or:
      return Value(x != zero || y != zero);
    case Native::Min:
      return Value(std::min(x, y));
    case Native::Max:
      return Value(std::max(x, y));
    case Native::Pow:
      // POW yields a float for integer operands too: 2 POW 3 is 8.0.
      return Value(static_cast<float>(std::pow(double(x), double(y))));
    default:
      return std::nullopt;
  }
}

std::vector<std::string> OriginNames(const InkList& l) {
  // Stored origins matter only for an empty list. Otherwise the names come from the items, each
  // once, in order of first appearance.
  if (l.Items.empty()) return l.Origins;
  std::vector<std::string> names;
  for (const auto& item : l.Items) {
    if (std::find(names.begin(), names.end(), item.OriginName) == names.end())
      names.push_back(item.OriginName);
  }
  return names;
}

// An item's identity is its name together with its origin; the numeric value is not compared. The
// scan is linear, so the set operations built on it cost the product of the two list sizes.
bool HasItem(const InkList& l, const ListItem& item) {
  for (const auto& i : l.Items) {
    if (i.ItemName == item.ItemName && i.OriginName == item.OriginName) return true;
  }
  return false;
}

// Returns a pointer into the list's own items, or null for an empty list, so callers test for
// emptiness first or check the result. The strict comparison keeps the earliest item when values
// tie.
const ListItem* MaxItem(const InkList& l) {
  const ListItem* best = nullptr;
  for (const auto& i : l.Items) {
    if (!best || i.Value > best->Value) best = &i;
  }
  return best;
}

const ListItem* MinItem(const InkList& l) {
  const ListItem* best = nullptr;
  for (const auto& i : l.Items) {
    if (!best || i.Value < best->Value) best = &i;
  }
  return best;
}

}  // namespace

InkList StoryImpl::AllOfOrigins(const InkList& l) const {
  InkList all;
  for (const auto& name : OriginNames(l)) {
    const ListDefinition* def = model_.FindList(name);
    // An origin without a definition adds no items, but its name still ends up in the result's
    // origins.
    if (!def) continue;
    for (const auto& [item, value] : def->items) all.Items.push_back({def->name, item, value});
  }
  all.Origins = OriginNames(l);
  return all;
}

Value StoryImpl::ListRange(const InkList& list, const Value& minV, const Value& maxV) {
  // These bounds stay in force when an argument is neither an int nor a non-empty list, so an open
  // lower end still drops items with negative values.
  int minValue = 0;
  int maxValue = INT_MAX;
  if (minV.Kind() == ValueKind::Int) {
    minValue = minV.AsInt();
  } else if (minV.Kind() == ValueKind::List && !minV.AsList().Items.empty()) {
    // A list used as a bound stands for its lowest item here and its highest item below: bounds of
    // 2 and a list with values 3 and 5 select 2 to 5 inclusive.
    minValue = MinItem(minV.AsList())->Value;
  }
  if (maxV.Kind() == ValueKind::Int) {
    maxValue = maxV.AsInt();
  } else if (maxV.Kind() == ValueKind::List && !maxV.AsList().Items.empty()) {
    maxValue = MaxItem(maxV.AsList())->Value;
  }
  InkList sorted = list;
  sorted.Sort();
  InkList result;
  // Recorded from the input so that a range that selects nothing still knows which lists it
  // belongs to.
  result.Origins = OriginNames(list);
  for (const auto& item : sorted.Items) {
    if (item.Value >= minValue && item.Value <= maxValue) result.Items.push_back(item);
  }
  return Value(std::move(result));
}

std::string StoryImpl::JoinedText(const std::string& a, const std::string& b) {
  // Checked before joining, so an oversized string is never built. The full length of the result
  // is counted, not just the added part: joining 10 and 5 bytes passes on 15.
  CheckStringSize(a.size() + b.size());
  return a + b;
}

void StoryImpl::CheckStringSize(size_t bytes) {
  if (bytes > kMaxStringBytes) {
    Error("a string grew longer than " + std::to_string(kMaxStringBytes >> 20) +
          " MB (an endless loop?)");
  }
  ChargeText(bytes);
}

Value StoryImpl::CallNative(Native op) {
  const bool unary = IsUnary(op);
  // The right operand was pushed last and comes off first: for 10 - 3, b receives 3 and a receives
  // 10.
  Value b = unary ? Value() : Pop();
  Value a = Pop();
  // For a unary operator b is a null placeholder, so it is tested only when it was really popped.
  if (a.IsNull() || (!unary && b.IsNull())) {
    Error(
        "Attempting to perform operation on a void value. Did you forget to 'return' a value from "
        "a "
        "function you called here?");
  }
  const bool hasList = a.Kind() == ValueKind::List || (!unary && b.Kind() == ValueKind::List);
  // Lists leave here, before the ranking below, so rank 2 never reaches the order tests.
  if (!unary && hasList) return ListBinaryOp(op, a, b);
  if (unary && a.Kind() == ValueKind::List) return ListUnaryOp(op, a.AsList());
  // Coerce to one type: bools count as ints.
  int order = 0;
  // Starting from 0 lifts a bool's rank of -1 to that of an int, so two bools go to IntOp. An int
  // with a float goes to FloatOp, and a number with a string is joined or compared as text.
  order = std::max(order, TypeOrder(a.Kind()));
  if (!unary) order = std::max(order, TypeOrder(b.Kind()));
  if (order == 0) return IntOp(op, a.AsInt(), unary ? 0 : b.AsInt());
  if (order == 1) return FloatOp(op, a, a.AsFloat(), unary ? 0.0f : b.AsFloat());
  if (order == 3) return StringOp(op, a.ToString(), unary ? std::string() : b.ToString());
  // A divert target compares only with another divert target, by its path text; paired with
  // another kind it falls through to the error.
  if (order == 8 && a.Kind() == ValueKind::DivertTarget &&
      (unary || b.Kind() == ValueKind::DivertTarget)) {
    switch (op) {
      case Native::Equal:
        return Value(a.AsString() == b.AsString());
      case Native::NotEqual:
        return Value(a.AsString() != b.AsString());
      default:
        break;
    }
  }
  // Error has to leave the function by itself, as no value is returned after it. The default
  // branches of the operator functions below rely on the same.
  Error(std::string("Cannot perform operation '") + OpName(op) + "' on these values");
}

// A binary operation with a list on at least one side.
Value StoryImpl::ListBinaryOp(Native op, const Value& a, const Value& b) {
  // With a list on one side only, logic needs just the truth of each operand. Going through toList
  // instead would raise an error for a string, or for an int that matches no item.
  if ((op == Native::And || op == Native::Or) &&
      (a.Kind() != ValueKind::List || b.Kind() != ValueKind::List)) {
    bool x = Truthy(a);
    bool y = Truthy(b);
    return Value(op == Native::And ? (x && y) : (x || y));
  }
  // Shifts each item along its own list by value: an item of value 2 plus 1 becomes the item of
  // value 3. Items with no counterpart at the new value drop out. Only list-then-int order comes
  // here; an int on the left is turned into an item below.
  if ((op == Native::Add || op == Native::Subtract) && a.Kind() == ValueKind::List &&
      b.Kind() == ValueKind::Int) {
    InkList result;
    // 64-bit arithmetic keeps both the negation of the smallest int and the later sum from
    // overflowing.
    int64_t delta = op == Native::Add ? int64_t(b.AsInt()) : -int64_t(b.AsInt());
    for (const auto& item : a.AsList().Items) {
      const ListDefinition* def = model_.FindList(item.OriginName);
      if (!def) continue;
      for (const auto& [name, value] : def->items) {
        if (int64_t(value) == int64_t(item.Value) + delta) {
          result.Items.push_back({def->name, name, value});
          break;
        }
      }
    }
    return Value(std::move(result));
  }
  // Coerce the other operand to a list item of the list's origin.
  auto toList = [&](const Value& v, const InkList& other) -> InkList {
    if (v.Kind() == ValueKind::List) return v.AsList();
    if (v.Kind() != ValueKind::Int) {
      Error(std::string("Cannot mix Lists and ") +
            (v.Kind() == ValueKind::String ? "String" : "non-integer") +
            " values in this operation");
    }
    // An int is looked up in the list that the other operand's highest item comes from, or in its
    // first stored origin if it has no items. If several items share the value, the first declared
    // wins.
    const ListItem* max = MaxItem(other);
    std::string originName =
        max ? max->OriginName : (other.Origins.empty() ? "" : other.Origins[0]);
    const ListDefinition* def = model_.FindList(originName);
    if (def) {
      for (const auto& [name, value] : def->items) {
        if (value == v.AsInt()) {
          InkList l;
          l.Items.push_back({def->name, name, value});
          l.Origins.push_back(def->name);
          return l;
        }
      }
    }
    Error("Could not find List item with the value " + std::to_string(v.AsInt()) + " in " +
          originName);
  };
  // The second argument is read only when the first is not a list, and then it must be one, since
  // at least one operand is.
  InkList x = toList(a, b.AsList());
  InkList y = toList(b, a.AsList());
  switch (op) {
    case Native::Add: {
      // Union: the left items keep their order and the right side adds only what is absent, so {a,
      // b} + {b, c} gives {a, b, c}.
      InkList r = x;
      for (const auto& item : y.Items) {
        if (!HasItem(r, item)) r.Items.push_back(item);
      }
      return Value(std::move(r));
    }
    case Native::Subtract: {
      InkList r;
      // Taken from the left operand so that a result left without items can still serve LIST_ALL
      // and LIST_INVERT.
      r.Origins = OriginNames(x);
      for (const auto& item : x.Items) {
        if (!HasItem(y, item)) r.Items.push_back(item);
      }
      return Value(std::move(r));
    }
    case Native::Intersect: {
      InkList r;
      r.Origins = OriginNames(x);
      for (const auto& item : x.Items) {
        if (HasItem(y, item)) r.Items.push_back(item);
      }
      return Value(std::move(r));
    }
    case Native::Has:
    case Native::Hasnt: {
      // Containment requires items on both sides, so an empty list neither contains anything nor
      // is contained, and Hasnt is then true.
      bool has = !x.Items.empty() && !y.Items.empty();
      if (has) {
        for (const auto& item : y.Items) {
          if (!HasItem(x, item)) {
            has = false;
            break;
          }
        }
      }
      return Value(op == Native::Has ? has : !has);
    }
    case Native::Equal:
      return Value(x == y);
    case Native::NotEqual:
      return Value(!(x == y));
    case Native::Greater:
      // The empty cases must come first because MinItem and MaxItem return null for them. Beyond
      // that the whole left range must lie above the right one: values {3, 5} are greater than {1,
      // 2}, but {2, 5} are not, as 2 is not above 2.
      if (x.Items.empty()) return Value(false);
      if (y.Items.empty()) return Value(true);
      return Value(MinItem(x)->Value > MaxItem(y)->Value);
    case Native::Less:
      if (y.Items.empty()) return Value(false);
      if (x.Items.empty()) return Value(true);
      return Value(MaxItem(x)->Value < MinItem(y)->Value);
    case Native::GreaterOrEqual:
      if (x.Items.empty()) return Value(false);
      if (y.Items.empty()) return Value(true);
      // Weaker than Greater, as the ranges may overlap: each end is compared with its counterpart,
      // so values {2, 5} pass against {1, 4} because 2 >= 1 and 5 >= 4.
      return Value(MinItem(x)->Value >= MinItem(y)->Value &&
                   MaxItem(x)->Value >= MaxItem(y)->Value);
    case Native::LessOrEqual:
      if (y.Items.empty()) return Value(false);
      if (x.Items.empty()) return Value(true);
      return Value(MaxItem(x)->Value <= MaxItem(y)->Value &&
                   MinItem(x)->Value <= MinItem(y)->Value);
    case Native::And:
      return Value(!x.Items.empty() && !y.Items.empty());
    case Native::Or:
      return Value(!x.Items.empty() || !y.Items.empty());
    default:
      Error(std::string("Cannot perform operation '") + OpName(op) + "' on lists");
  }
}

Value StoryImpl::ListUnaryOp(Native op, const InkList& l) {
  switch (op) {
    case Native::Not:
      // Passes an int, 1 or 0, whereas Not on a number passes a bool.
      return Value(l.Items.empty() ? 1 : 0);
    case Native::ListCount:
      return Value(static_cast<int>(l.Items.size()));
    case Native::ListValue: {
      const ListItem* m = MaxItem(l);
      // An empty list has the value 0.
      return Value(m ? m->Value : 0);
    }
    case Native::ListMin:
    case Native::ListMax: {
      InkList r;
      r.Origins = OriginNames(l);
      const ListItem* m = op == Native::ListMin ? MinItem(l) : MaxItem(l);
      if (m) r.Items.push_back(*m);
      return Value(std::move(r));
    }
    case Native::ListAll:
      return Value(AllOfOrigins(l));
    case Native::ListInvert: {
      // The complement within the list's origins: for a list with items a, b and c, inverting {a}
      // gives {b, c}. An empty list with that origin gives all three.
      InkList all = AllOfOrigins(l);
      InkList r;
      r.Origins = all.Origins;
      for (const auto& item : all.Items) {
        if (!HasItem(l, item)) r.Items.push_back(item);
      }
      return Value(std::move(r));
    }
    default:
      Error(std::string("Cannot perform operation '") + OpName(op) + "' on a list");
  }
}

Value StoryImpl::IntOp(Native op, int x, int y) {
  if (auto shared = SharedNumberOp(op, x, y)) return *std::move(shared);
  switch (op) {
    case Native::Add:
      // One operand is widened first so the whole calculation runs in 64 bits; Wrap then cuts it
      // back to an int.
      return Value(Wrap(int64_t(x) + y));
    case Native::Subtract:
      return Value(Wrap(int64_t(x) - y));
    case Native::Multiply:
      return Value(Wrap(int64_t(x) * y));
    case Native::Divide:
      if (y == 0) Error("Division by zero");
      // Widening matters here too: the smallest int divided by -1 does not fit in 32 bits and
      // would be undefined, but here it wraps back to the smallest int. Division truncates toward
      // zero, so -7 / 2 is -3 and -7 % 2 is -1.
      return Value(Wrap(int64_t(x) / y));
    case Native::Mod:
      if (y == 0) Error("Division by zero (in a remainder)");
      return Value(Wrap(int64_t(x) % y));
    case Native::Negate:
      return Value(Wrap(-int64_t(x)));
    case Native::Floor:
    case Native::Ceiling:
    case Native::Int:
      return Value(x);
    case Native::Float:
      return Value(static_cast<float>(x));
    default:
      Error(std::string("Cannot perform operation '") + OpName(op) + "' on Int");
  }
}

// `a` is the first operand as given, for INT() of a float.
Value StoryImpl::FloatOp(Native op, const Value& a, float x, float y) {
  if (auto shared = SharedNumberOp(op, x, y)) return *std::move(shared);
  switch (op) {
    case Native::Add:
      return Value(x + y);
    case Native::Subtract:
      return Value(x - y);
    case Native::Multiply:
      return Value(x * y);
    case Native::Divide:
      // Unlike the int version this raises no error for a zero divisor; IEEE floats give an
      // infinity or NaN.
      return Value(x / y);
    case Native::Mod:
      // The remainder takes the sign of the left operand, as with ints: -7.5 and 2 give -1.5.
      return Value(std::fmod(x, y));
    case Native::Negate:
      return Value(-x);
    case Native::Floor:
      return Value(std::floor(x));
    case Native::Ceiling:
      return Value(std::ceil(x));
    case Native::Int:
      // Converts through the original value, so INT() follows the same float-to-int rule as other
      // uses of AsInt.
      return Value(a.AsInt());
    case Native::Float:
      return Value(x);
    default:
      Error(std::string("Cannot perform operation '") + OpName(op) + "' on Float");
  }
}

Value StoryImpl::StringOp(Native op, const std::string& x, const std::string& y) {
  switch (op) {
    case Native::Add:
      // The one string operator that builds new text, hence the route through the size check.
      return Value(JoinedText(x, y));
    case Native::Equal:
      return Value(x == y);
    case Native::NotEqual:
      return Value(x != y);
    case Native::Has:
      // On strings this is a substring test, and an empty right operand is found in any string,
      // unlike the list version.
      return Value(x.find(y) != std::string::npos);
    case Native::Hasnt:
      return Value(x.find(y) == std::string::npos);
    default:
      Error(std::string("Cannot perform operation '") + OpName(op) + "' on String");
  }
}

}  // namespace ink
