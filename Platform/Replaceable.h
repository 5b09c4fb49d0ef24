// How the platform's interfaces are reached, and how a test puts an implementation of its own in the system's place.
//
// An interface declares `static Interface& System()`, which Win32/ and Posix/ each define with Immortal(), and an
// accessor that returns Current<Interface>().

#pragma once

#include <atomic>
#include <cstddef>
#include <new>

namespace platform {

// The one T, built on first use and never destroyed, so that static destructors and threads that outlive main() can
// still call it.
template <class T>
T& Immortal() {
  alignas(T) static std::byte storage[sizeof(T)];
  static T* const instance = new (storage) T();
  return *instance;
}

template <class Interface>
inline constinit std::atomic<Interface*> replacement_of{nullptr};

// The innermost override of the interface, or else the system's implementation. Safe on any thread at any time.
template <class Interface>
Interface& Current() {
  Interface* const replacement = replacement_of<Interface>.load();
  return replacement ? *replacement : Interface::System();
}

// Makes `replacement` the current implementation on all threads until the scope ends. Overrides nest. Another thread
// may still be inside the replacement afterwards: one that worker threads call should be Immortal().
template <class Interface>
class ScopedOverride {
 public:
  explicit ScopedOverride(Interface& replacement) : previous_(replacement_of<Interface>.exchange(&replacement)) {}
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;
  ~ScopedOverride() { replacement_of<Interface>.store(previous_); }

 private:
  Interface* const previous_;
};

}  // namespace platform
