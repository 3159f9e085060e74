#pragma once

// What the main thread may share with a task (engine/platform/task.h) without further locking.

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// A value of 32 or 64 bits that two threads read and write whole, and in no particular order with their
/// other memory: no value is ever torn, but a thread may see another's writes late.
template <class T>
class RelaxedAtomic {
 public:
  RelaxedAtomic(T initial = T{}) : value(initial) {}
  RelaxedAtomic(const RelaxedAtomic& other) : value(other.Load()) {}
  RelaxedAtomic& operator=(const RelaxedAtomic& other) {
    Store(other.Load());
    return *this;
  }

  T Load() const { return value.load(std::memory_order_relaxed); }
  void Store(T newValue) { value.store(newValue, std::memory_order_relaxed); }
  operator T() const { return Load(); }
  RelaxedAtomic& operator=(T newValue) {
    Store(newValue);
    return *this;
  }

 private:
  static_assert(std::atomic<T>::is_always_lock_free);
  std::atomic<T> value;
};

/// A hash map that two threads may use at once: finding, adding if absent, clearing and listing. Values are
/// shared, so whoever holds one keeps it alive when another thread clears the map. It is split into
/// shards, each with a lock that is held only inside a call, never while the caller's code runs.
template <class Key, class Value, class Hash = std::hash<Key>>
class ConcurrentMap {
 public:
  using Entry = std::pair<Key, std::shared_ptr<Value>>;

  /// None when absent.
  std::shared_ptr<Value> Find(const Key& key) const {
    const Shard& shard = ShardOf(key);
    const std::lock_guard lock(shard.mutex);
    const auto found = shard.map.find(key);
    return found == shard.map.end() ? nullptr : found->second;
  }
  bool Contains(const Key& key) const {
    const Shard& shard = ShardOf(key);
    const std::lock_guard lock(shard.mutex);
    return shard.map.contains(key);
  }

  /// The value at the key; when there is none, `make()` is stored there. Of two threads that add the same
  /// key at once, the first one's value is kept and both get it. `make` runs under the shard's lock.
  template <class Make>
  std::shared_ptr<Value> GetOrAdd(const Key& key, Make&& make) {
    Shard& shard = ShardOf(key);
    const std::lock_guard lock(shard.mutex);
    auto [place, added] = shard.map.try_emplace(key);
    if (added) place->second = make();
    return place->second;
  }
  /// False, changing nothing, when the key is taken.
  bool TryAdd(const Key& key, std::shared_ptr<Value> value) {
    Shard& shard = ShardOf(key);
    const std::lock_guard lock(shard.mutex);
    return shard.map.try_emplace(key, std::move(value)).second;
  }

  void Clear() {
    for (Shard& shard : shards) {
      // The values may be the last references: let them go outside the lock.
      std::unordered_map<Key, std::shared_ptr<Value>, Hash> dropped;
      {
        const std::lock_guard lock(shard.mutex);
        dropped.swap(shard.map);
      }
    }
  }
  size_t Size() const {
    size_t count = 0;
    for (const Shard& shard : shards) {
      const std::lock_guard lock(shard.mutex);
      count += shard.map.size();
    }
    return count;
  }

  /// Replaces the content of `entries` by those of the map, one shard at a time: what another thread adds or
  /// clears meanwhile may or may not be among them. The order is that of the hash table.
  void CopyTo(std::vector<Entry>& entries) const {
    entries.clear();
    for (const Shard& shard : shards) {
      const std::lock_guard lock(shard.mutex);
      entries.insert(entries.end(), shard.map.begin(), shard.map.end());
    }
  }

 private:
  static constexpr size_t kShardCount = 16;

  struct Shard {
    mutable std::mutex mutex;
    std::unordered_map<Key, std::shared_ptr<Value>, Hash> map;
  };

  // The low bits of a hash often go to the table's buckets as well, so the shard takes higher ones.
  static size_t ShardIndex(const Key& key) { return (Hash{}(key) >> 7) % kShardCount; }
  Shard& ShardOf(const Key& key) { return shards[ShardIndex(key)]; }
  const Shard& ShardOf(const Key& key) const { return shards[ShardIndex(key)]; }

  std::array<Shard, kShardCount> shards;
};

}  // namespace engine
