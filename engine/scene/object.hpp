#pragma once

#include <memory>

namespace engine {

// Base of nodes and components: gives each object an identity whose end can be observed
// through a Handle, so code that keeps a reference can tell when the object is gone.
class Object {
 public:
  Object() : lifetime_(std::make_shared<char>(0)) {}
  // A copy is a new object with its own lifetime.
  Object(const Object&) : lifetime_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  std::weak_ptr<const void> Lifetime() const { return lifetime_; }

 private:
  std::shared_ptr<char> lifetime_;
};

// A non-owning reference that reads as null once its object has been destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : object_(object) {
    if (object) lifetime_ = object->Lifetime();
  }

  T* Get() const { return object_ && !lifetime_.expired() ? object_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Whether this handle ever referred to an object (alive or not).
  bool WasSet() const { return object_ != nullptr; }
  // The referenced address even after destruction, for identity comparisons only.
  T* Address() const { return object_; }
  bool operator==(const Handle& other) const { return object_ == other.object_; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> lifetime_;
};

}  // namespace engine
