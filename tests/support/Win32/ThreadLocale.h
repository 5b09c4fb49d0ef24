// Gives the calling thread the locale of a user in Japan, whose code page has characters of two bytes.

#pragma once

#include <cstdint>

class JapaneseThreadLocale {
 public:
  JapaneseThreadLocale();
  ~JapaneseThreadLocale();
  JapaneseThreadLocale(const JapaneseThreadLocale&) = delete;
  JapaneseThreadLocale& operator=(const JapaneseThreadLocale&) = delete;

  // Whether the thread's text now converts with that code page.
  bool InForce() const;

 private:
  const uint32_t previous_;
};
