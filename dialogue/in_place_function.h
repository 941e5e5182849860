// SPDX-License-Identifier: MIT
// A function object kept in place, for the streams a session runs over: a
// function pointer, or a lambda that captures a few references or small
// values. Unlike std::function it never allocates and needs nothing of the
// C++ runtime (no exceptions, no type information), so the program links
// against the C library alone.
#ifndef TAVIMOR_DIALOGUE_IN_PLACE_FUNCTION_H_
#define TAVIMOR_DIALOGUE_IN_PLACE_FUNCTION_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace dialogue {

template <typename Signature>
class InPlaceFunction;

// Holds a copy of a callable of at most kInPlaceFunctionSize bytes that can
// be copied as bytes; copying the InPlaceFunction copies it. Calling an
// empty one is a fault of the caller.
inline constexpr std::size_t kInPlaceFunctionSize = 4 * sizeof(void*);
// Aligned for what a callable holds: pointers and 64-bit values. Not as
// std::max_align_t: for 32-bit Windows, MinGW-w64 gives it 8 or 16 bytes
// depending on which header came first, so that two files of one program
// would disagree on the layout of everything that holds an InPlaceFunction.
inline constexpr std::size_t kInPlaceFunctionAlignment =
    std::max({alignof(void*), alignof(std::uint64_t), alignof(double)});

template <typename Result, typename... Arguments>
class InPlaceFunction<Result(Arguments...)> {
 public:
  InPlaceFunction() = default;

  template <typename Callable, typename = std::enable_if_t<!std::is_same_v<
                                   std::decay_t<Callable>, InPlaceFunction>>>
  // Not explicit: a lambda or a function converts, as to std::function.
  InPlaceFunction(Callable callable) : call_(&Call<Callable>) {
    static_assert(sizeof(Callable) <= kInPlaceFunctionSize,
                  "capture less, or capture one reference to a struct");
    static_assert(alignof(Callable) <= kInPlaceFunctionAlignment,
                  "an over-aligned callable");
    static_assert(std::is_trivially_copyable_v<Callable> &&
                      std::is_trivially_destructible_v<Callable>,
                  "a callable that is copied and dropped as bytes");
    ::new (static_cast<void*>(storage_)) Callable(callable);
  }

  Result operator()(Arguments... arguments) {
    return call_(storage_, arguments...);
  }

 private:
  template <typename Callable>
  static Result Call(void* storage, Arguments... arguments) {
    return (*std::launder(static_cast<Callable*>(storage)))(arguments...);
  }

  alignas(
      kInPlaceFunctionAlignment) unsigned char storage_[kInPlaceFunctionSize];
  Result (*call_)(void* storage, Arguments... arguments) = nullptr;
};

}  // namespace dialogue

#endif  // TAVIMOR_DIALOGUE_IN_PLACE_FUNCTION_H_
