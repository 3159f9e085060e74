#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

/// A map that keeps the order of insertion. It searches in a line, which is fastest for the few
/// dozen entries that such maps have here; a large one whose order is never seen is a hash map.
template <class Key, class T>
class OrderedMap {
 public:
  using Entry = std::pair<Key, T>;

  auto begin() { return entries.begin(); }
  auto end() { return entries.end(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  void clear() { entries.clear(); }

  /// Null when missing. Good until the map next changes.
  const T* Find(const auto& key) const {
    for (const Entry& entry : entries)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  T* Find(const auto& key) { return const_cast<T*>(std::as_const(*this).Find(key)); }
  bool contains(const auto& key) const { return Find(key) != nullptr; }
  const T& at(const auto& key) const {
    if (const T* found = Find(key)) return *found;
    throw std::out_of_range("Key not found");
  }

  T& operator[](const Key& key) {
    if (T* found = Find(key)) return *found;
    return entries.emplace_back(key, T{}).second;
  }
  /// False, changing nothing, when the key is taken.
  bool Add(Key key, T value) {
    if (contains(key)) return false;
    entries.emplace_back(std::move(key), std::move(value));
    return true;
  }
  bool Remove(Key key) {
    return std::erase_if(entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
  }

 private:
  std::vector<Entry> entries;
};

/// Whether a sequence holds `value`.
bool Contains(const auto& values, const auto& value) {
  return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

/// Appends `value` unless it is there, which makes a vector a small ordered set. True if it was added.
bool AddUnique(auto& values, const auto& value) {
  if (Contains(values, value)) return false;
  values.push_back(value);
  return true;
}

/// Removes the first `value`, keeping the order of the rest. True if there was one.
bool RemoveFirst(auto& values, const auto& value) {
  const auto found = std::find(values.begin(), values.end(), value);
  if (found == values.end()) return false;
  values.erase(found);
  return true;
}

}  // namespace engine
