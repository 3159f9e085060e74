/*
 * Stores up to N values inside the object itself and moves them to the heap when more are needed.
 * The items pointer tells which of the two is in use, and reserve is the one place that changes
 * it. Once on the heap, the values stay there until destruction, even after clear.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>

namespace engine {

/// A vector of plain values that allocates only when it outgrows `N`.
template <class T, size_t N>
class SmallVector {
  // Growing and erasing move the values as raw bytes, and no destructor is run for them.
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  using value_type = T;

  SmallVector() {}
  SmallVector(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
  // Written out because items may point into the object's own storage: a memberwise copy would
  // point into the other vector. Moving a vector also copies, for want of a move constructor.
  SmallVector(const SmallVector& other) { assign(other.begin(), other.end()); }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  ~SmallVector() { Release(); }

  T* data() { return items; }
  T* begin() { return items; }
  T* end() { return items + count; }
  const T* data() const { return items; }
  const T* begin() const { return items; }
  const T* end() const { return items + count; }
  size_t size() const { return count; }
  bool empty() const { return count == 0; }

  T& operator[](size_t index) { return items[index]; }
  const T& operator[](size_t index) const { return items[index]; }
  const T& at(size_t index) const {
    if (index >= count) throw std::out_of_range("Index out of range");
    return items[index];
  }
  const T& front() const { return at(0); }
  // On an empty vector the index wraps to the largest size_t, so at() throws.
  const T& back() const { return at(size() - 1); }

  // The value is taken by copy, so pushing one of the vector's own items survives the release of
  // the old buffer.
  void push_back(T value) {
    if (count == capacity) reserve(size_t{capacity} * 2);
    items[count++] = value;
  }
  // The vector must not be empty, as the unsigned count would wrap.
  void pop_back() { --count; }
  void clear() { count = 0; }
  void assign(const T* first, const T* last) {
    // Emptied first, so that reserve does not copy values about to be overwritten.
    count = 0;
    reserve(last - first);
    while (first != last) items[count++] = *first++;
  }
  // Closes the gap by shifting the tail down, which may overlap its old place. Erasing items 1 and
  // 2 of five moves two items and returns the place of the former item 3.
  T* erase(T* first, T* last) {
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the items may themselves be pointers.
    std::memmove(static_cast<void*>(first), last, (end() - last) * sizeof(T));
    count -= last - first;
    return first;
  }
  T* erase(T* position) { return erase(position, position + 1); }

  // Grows to exactly the wanted size; the doubling is left to push_back. Pointers into the vector
  // are invalid after growth.
  void reserve(size_t wanted) {
    if (wanted <= capacity) return;
    void* grown = ::operator new(wanted * sizeof(T));  // NOLINT(bugprone-sizeof-expression)
    std::memcpy(grown, items, count * sizeof(T));      // NOLINT(bugprone-sizeof-expression)
    Release();
    items = static_cast<T*>(grown);
    capacity = static_cast<uint32_t>(wanted);
  }

 private:
  // Frees only a heap buffer and leaves items dangling, so the caller must set it anew or be the
  // destructor.
  void Release() {
    if (items != reinterpret_cast<T*>(storage)) ::operator delete(items);
  }

  T* items = reinterpret_cast<T*>(storage);
  uint32_t count = 0;
  uint32_t capacity = N;
  // Room for N values of T, which may themselves be pointers.
  alignas(T) std::byte storage[N * sizeof(T)];  // NOLINT(bugprone-sizeof-expression)
};

}  // namespace engine
