#pragma once

#include <concepts>
#include <type_traits>

namespace game {

// The two kinds of bus record. A record names its kind with a member alias
// `using Kind = IEmptyAction;` (no fields, published without a value) or
// `using Kind = IParameterizedAction;` (fields, handlers receive the value). An alias rather
// than a base class keeps records aggregates: `StoryModeChangeAction{StoryMode::Blog}`.
struct IEmptyAction {};
struct IParameterizedAction {};

template <class T>
concept EmptyAction = std::same_as<typename T::Kind, IEmptyAction>;

template <class T>
concept ParameterizedRecord = std::same_as<typename T::Kind, IParameterizedAction>;

// A reference record (`static constexpr bool IsReferenceRecord = true;`) is one object shared by
// every handler of a publish: handlers receive it by mutable reference and see each other's
// changes. Every other value record reaches each handler as its own copy.
template <class T>
concept ReferenceRecord = ParameterizedRecord<T> && requires {
  requires T::IsReferenceRecord;
};

}  // namespace game
