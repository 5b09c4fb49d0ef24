// The data model keeps a change only if the sensor takes it.

#pragma once

#include <cstddef>
#include <type_traits>

#include "Common/Bytes.h"
#include "Common/Result.h"

// Remembers a record of the model, or one member of it, and puts it back at the end of the scope unless it is kept.
template <Record T>
class Rollback {
 public:
  static constexpr bool kFitsOnStack = sizeof(T) <= 8192;

  explicit Rollback(T& record) requires kFitsOnStack : record_(record) { Copy(saved_, record); }

  // A big record is remembered in a store of the model.
  Rollback(T& record, T& store) requires(!kFitsOnStack) : record_(record), saved_(store) { Copy(saved_, record); }

  Rollback(const Rollback&) = delete;
  Rollback& operator=(const Rollback&) = delete;
  ~Rollback() {
    if (!settled_) Restore();
  }

  T& operator*() const { return record_; }
  T* operator->() const { return &record_; }
  const T& saved() const { return saved_; }

  void Keep() { settled_ = true; }

  // Keeps the change when the result is Ok, and passes the result on.
  Result KeepIf(Result result) {
    if (!Failed(result)) Keep();
    return result;
  }

  // Puts the old value back now, for a caller that has to send it again.
  void Restore() {
    Copy(record_, saved_);
    settled_ = true;
  }

 private:
  T& record_;
  std::conditional_t<kFitsOnStack, T, T&> saved_;
  bool settled_ = false;
};
