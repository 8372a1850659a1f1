#pragma once

#include <utility>

namespace platform {

// Replaces the value of a service slot while it lives and puts the previous value back when it
// goes, so a test that installs a stand-in for a service can never leave it behind. Guards nest.
template <class T>
class TScopedOverride {
  public:
    TScopedOverride(T& slot, T value)
        : FSlot(slot), FPrevious(std::exchange(slot, std::move(value))) {}
    ~TScopedOverride() { FSlot = std::move(FPrevious); }
    TScopedOverride(const TScopedOverride&) = delete;
    TScopedOverride& operator=(const TScopedOverride&) = delete;

  private:
    T& FSlot;
    T FPrevious;
};

}  // namespace platform
