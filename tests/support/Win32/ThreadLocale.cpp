/*
 * Swaps the calling thread's locale for the object's lifetime, so construction and destruction
 * belong on one thread.
 */
#include "tests/support/Win32/ThreadLocale.h"

#include <windows.h>

namespace {

constexpr UINT kJapaneseCodePage = 932;

}  // namespace

JapaneseThreadLocale::JapaneseThreadLocale() : previous_(GetThreadLocale()) {
  SetThreadLocale(MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), SORT_DEFAULT));
}

JapaneseThreadLocale::~JapaneseThreadLocale() { SetThreadLocale(previous_); }

bool JapaneseThreadLocale::InForce() const {
  CPINFOEXW info = {};
  // CP_THREAD_ACP resolves to the calling thread's current code page, so this tests the effect.
  return GetCPInfoExW(CP_THREAD_ACP, 0, &info) && info.CodePage == kJapaneseCodePage;
}
