#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Numbers read from a saved document are outside input: a value that does not fit the type it
// is read into (1e300 into an int or a float, -1 into an unsigned) is undefined behaviour in a
// plain conversion. These read a number only when it fits, and within the range its meaning
// allows.

// The value of `json` as T when it is a number (not a boolean) in [low, high]; else nullopt.
template <class T>
std::optional<T> NumberInRange(const nlohmann::json& json, T low, T high) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (!json.is_number()) return std::nullopt;
  if (json.is_number_float()) {
    const double value = json.get<double>();
    if (!std::isfinite(value) || value < static_cast<double>(low) ||
        value > static_cast<double>(high))
      return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
      // Within [low, high] the truncation is defined; the bounds of a 64-bit type round up
      // to a double just past them, which the strict test below keeps out.
      if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
    }
    return static_cast<T>(value);
  }
  if (json.is_number_unsigned()) {
    const std::uint64_t value = json.get<std::uint64_t>();
    if constexpr (std::is_integral_v<T>) {
      // A non-negative value against bounds of either signedness, compared as wide signed
      // and unsigned numbers without a conversion that could wrap.
      if constexpr (std::is_signed_v<T>) {
        if (high < 0 || value > static_cast<std::uint64_t>(high)) return std::nullopt;
        if (low > 0 && value < static_cast<std::uint64_t>(low)) return std::nullopt;
      } else {
        if (value > static_cast<std::uint64_t>(high) || value < static_cast<std::uint64_t>(low))
          return std::nullopt;
      }
    } else {
      if (static_cast<double>(value) > static_cast<double>(high)) return std::nullopt;
    }
    return static_cast<T>(value);
  }
  const std::int64_t value = json.get<std::int64_t>();
  if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_unsigned_v<T>) {
      if (value < 0) return std::nullopt;
      if (static_cast<std::uint64_t>(value) < static_cast<std::uint64_t>(low) ||
          static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(high))
        return std::nullopt;
    } else {
      if (value < static_cast<std::int64_t>(low) || value > static_cast<std::int64_t>(high))
        return std::nullopt;
    }
  } else {
    if (static_cast<double>(value) < static_cast<double>(low) ||
        static_cast<double>(value) > static_cast<double>(high))
      return std::nullopt;
  }
  return static_cast<T>(value);
}

template <class T>
std::optional<T> NumberThatFits(const nlohmann::json& json) {
  return NumberInRange<T>(json, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
}

// Lists and tables of plain numbers, which the JSON library converts element by element with the
// plain conversion: each numeric element must fit (other elements are left to its type check).
template <class T>
struct NumberCollection : std::false_type {};
template <class U>
struct NumberCollection<std::vector<U>>
    : std::bool_constant<std::is_arithmetic_v<U> && !std::is_same_v<U, bool>> {
  using Number = U;
};
template <class U>
struct NumberCollection<std::map<std::string, U>>
    : std::bool_constant<std::is_arithmetic_v<U> && !std::is_same_v<U, bool>> {
  using Number = U;
};

template <class T>
bool NumbersFit(const nlohmann::json& json) {
  using Number = typename NumberCollection<T>::Number;
  if (!json.is_structured()) return true;
  for (const nlohmann::json& item : json) {
    if (item.is_number() && !NumberThatFits<Number>(item)) return false;
  }
  return true;
}

// For from_json of saved records: the field's number in [low, high], or the JSON library's
// out_of_range error, which the store reports as a damaged key (its default is used).
template <class T>
T CheckedNumber(const nlohmann::json& json, T low = std::numeric_limits<T>::lowest(),
                T high = std::numeric_limits<T>::max()) {
  if (auto value = NumberInRange<T>(json, low, high)) return *value;
  throw nlohmann::json::out_of_range::create(406,
                                             "the number " + json.dump() + " is outside " +
                                                 nlohmann::json(low).dump() + ".." +
                                                 nlohmann::json(high).dump(),
                                             nullptr);
}

// The same for a field of an object: json.at(name).
template <class T>
T CheckedNumberAt(const nlohmann::json& object, const char* name,
                  T low = std::numeric_limits<T>::lowest(),
                  T high = std::numeric_limits<T>::max()) {
  return CheckedNumber<T>(object.at(name), low, high);
}

// A record saved as anything but an object is damaged: throwing lets the store report it and
// answer with the caller's default.
inline void RequireSavedObject(const nlohmann::json& json) {
  (void)json.get_ref<const nlohmann::json::object_t&>();
}

// A missing or null field keeps its default; a field of the wrong type, or a number that does
// not fit its field, throws (as above).
template <class T>
void ReadSavedField(const nlohmann::json& json, const char* name, T& field) {
  const auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    field = CheckedNumber<T>(*found);
  } else {
    found->get_to(field);
  }
}

// The same for a number field that must lie in [low, high].
template <class T>
void ReadSavedField(const nlohmann::json& json, const char* name, T& field, T low, T high) {
  const auto found = json.find(name);
  if (found != json.end() && !found->is_null()) field = CheckedNumber<T>(*found, low, high);
}

}  // namespace engine
