#pragma once

#include <memory>
#include <vector>

#include "core/prelude.h"

namespace game {

/// The base of what a `Pool` holds.
struct Pooled {
  bool currentlyInUse = false;  // handed out and counted by its pool
};

/// Reuses plain objects, up to a fixed number of them.
template <std::derived_from<Pooled> T>
class Pool {
 public:
  explicit Pool(int capacity) : MaximumCapacity(capacity) { freeToUse.reserve(capacity); }
  virtual ~Pool() = default;

  const int MaximumCapacity;

  /// Beyond the capacity this warns, and hands out an object that the pool does not count.
  std::unique_ptr<T> RequestObject() {
    if (freeToUse.empty() && createdAmount >= MaximumCapacity) {
      overCapacity.Warn("Pool can't satisfy demand because the MaximumCapacity is too low.");
      return GetOverCapacityFallback();
    }
    if (freeToUse.empty()) Prefill();
    return GetExistingFromPool();
  }

  void ReturnToPool(std::unique_ptr<T> used) {
    if (std::exchange(used->currentlyInUse, false))
      freeToUse.push_back(std::move(used));
    else
      strayReturn.Warn("Object that was returned to the pool was already in the pool.");
  }

  void Prefill() {
    freeToUse.push_back(CreateFresh());
    ++createdAmount;
  }

  /// Null when none is free.
  std::unique_ptr<T> GetExistingFromPool() {
    if (freeToUse.empty()) return nullptr;
    std::unique_ptr<T> reused = std::move(freeToUse.back());
    freeToUse.pop_back();
    ResetObjectForNextUse(*reused);
    reused->currentlyInUse = true;
    return reused;
  }

  int CreatedAmount() const { return createdAmount; }
  int AmountInUse() const { return createdAmount - static_cast<int>(freeToUse.size()); }

 protected:
  virtual std::unique_ptr<T> CreateFresh() = 0;
  virtual void ResetObjectForNextUse(T& reused) = 0;
  virtual std::unique_ptr<T> GetOverCapacityFallback() = 0;

 private:
  /// A pool that runs short usually does so thousands of times in a row, as when signals go round a loop:
  /// each warning is logged once for such a burst, which ends when it has not been needed for a while.
  class BurstWarning {
   public:
    void Warn(std::string_view text) {
      const double now = Time::PreciseRealNow();
      if (now - last > kQuietSeconds) LogWarning("{}", text);
      last = now;
    }

   private:
    static constexpr double kQuietSeconds = 2;
    double last = -kInfinity;
  };

  std::vector<std::unique_ptr<T>> freeToUse;
  int createdAmount = 0;
  BurstWarning overCapacity;
  BurstWarning strayReturn;
};

}  // namespace game
