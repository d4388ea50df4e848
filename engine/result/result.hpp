#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// The engine's one way of reporting a failure that the caller handles: a function that can
// fail returns `Result<T>` (or `Status` when there is no value), never throws and never
// signals failure by an empty string or a flag. A failure carries one readable sentence
// fragment naming the file or value and the cause ("cannot open save.json: Permission
// denied"); the caller decides whether and how to log it. Exceptions stay at the boundaries
// of the ink runtime and of the command-line tools.
//
//   Result<std::string> text = ReadWholeFile(path);
//   if (!text) return Fail("the chapter cannot be read: " + text.Error());
//   Use(*text);
struct Failure {
  std::string Text;
};

inline Failure Fail(std::string text) { return Failure{std::move(text)}; }

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Failure failure) : error_(std::move(failure.Text)) {}

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  // The value; only when Ok().
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T ValueOr(T fallback) const& { return value_ ? *value_ : std::move(fallback); }
  // What failed; empty when Ok().
  const std::string& Error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failed_(true), error_(std::move(failure.Text)) {}

  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }
  const std::string& Error() const { return error_; }

 private:
  bool failed_ = false;
  std::string error_;
};

using Status = Result<void>;

}  // namespace engine
