/*
 * Checks that nested overrides of a service reach other threads too, and that leaving a scope
 * brings back the one before it, down to the default instance.
 */
#include "Platform/Replaceable.h"

#include <gtest/gtest.h>

#include <future>

namespace {

struct Service {
  static Service& System() { return platform::Immortal<Service>(); }
};

Service* CurrentOnAnotherThread() {
  // get() waits for the lookup, so the override in the caller's scope still holds.
  return std::async(std::launch::async, [] { return &platform::Current<Service>(); }).get();
}

TEST(Replaceable, OverridesNestAndHoldOnEveryThread) {
  Service outer;
  Service inner;
  {
    const platform::ScopedOverride<Service> first(outer);
    {
      const platform::ScopedOverride<Service> second(inner);
      EXPECT_EQ(CurrentOnAnotherThread(), &inner);
    }
    EXPECT_EQ(CurrentOnAnotherThread(), &outer);
  }
  EXPECT_EQ(CurrentOnAnotherThread(), &Service::System());
}

}  // namespace
