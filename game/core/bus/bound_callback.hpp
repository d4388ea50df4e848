#pragma once

#include <concepts>
#include <cstring>
#include <type_traits>

namespace game {

// A callback bound to a target object and a member function, or to a free function, that can be
// compared with another one: two callbacks made the same way (same object and method, or same
// function) are equal, which is what removing a subscriber by value relies on.
//
// It is trivially copyable and never allocates, so a bus delivery can snapshot a list of them
// with a plain copy. It does not own its target: the object must outlive its registration.
template <class... Args>
class BoundCallback {
 public:
  BoundCallback() = default;

  // Member function of the target (or of one of its bases); const methods are accepted too.
  template <class Target, class Class, class Method>
  requires std::is_function_v<Method> && std::derived_from<Target, Class> &&
      std::is_invocable_v<Method Class::*, Target*, Args...>
      BoundCallback(Target* target, Method Class::*method) : target_(static_cast<Class*>(target)) {
    using Pointer = Method Class::*;
    static_assert(sizeof(Pointer) <= sizeof(method_), "member function pointer does not fit");
    std::memcpy(method_, &method, sizeof(Pointer));
    invoke_ = &InvokeMember<Class, Pointer>;
  }

  // Free function (or a lambda without captures) whose parameters accept Args.
  template <class Result, class... Parameters>
  requires std::is_invocable_v<Result (*)(Parameters...), Args...> BoundCallback(
      Result (*function)(Parameters...)) {  // NOLINT: implicit by design
    using Pointer = Result (*)(Parameters...);
    std::memcpy(method_, &function, sizeof(Pointer));
    invoke_ = &InvokeFree<Pointer>;
  }

  template <class Lambda>
  requires(std::is_class_v<Lambda>&& std::is_convertible_v<Lambda, void (*)(Args...)>)
      BoundCallback(Lambda lambda)  // NOLINT: implicit by design
      : BoundCallback(static_cast<void (*)(Args...)>(lambda)) {}

  void operator()(Args... args) const { invoke_(*this, static_cast<Args&&>(args)...); }

  explicit operator bool() const { return invoke_ != nullptr; }

  // Null for a free function.
  const void* Target() const { return target_; }

  friend bool operator==(const BoundCallback& a, const BoundCallback& b) {
    return a.target_ == b.target_ && a.invoke_ == b.invoke_ &&
           std::memcmp(a.method_, b.method_, sizeof(a.method_)) == 0;
  }

 private:
  using Invoker = void (*)(const BoundCallback&, Args...);

  template <class Class, class Pointer>
  static void InvokeMember(const BoundCallback& self, Args... args) {
    Pointer method;
    std::memcpy(&method, self.method_, sizeof(Pointer));
    (static_cast<Class*>(self.target_)->*method)(static_cast<Args&&>(args)...);
  }

  template <class Pointer>
  static void InvokeFree(const BoundCallback& self, Args... args) {
    Pointer function;
    std::memcpy(&function, self.method_, sizeof(Pointer));
    function(static_cast<Args&&>(args)...);
  }

  void* target_ = nullptr;
  Invoker invoke_ = nullptr;
  // Room for a member function pointer (two words in the common ABIs); unused bytes stay zero
  // so that equality can compare the raw bytes.
  alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
};

}  // namespace game
