#pragma once

#include <string>
#include <utility>

namespace engine {

/// Owns one of the system's file descriptors.
class Descriptor {
 public:
  explicit Descriptor(int number = -1) : number(number) {}
  Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(number, other.number);
    return *this;
  }
  ~Descriptor();

  explicit operator bool() const { return number >= 0; }
  int Get() const { return number; }

  /// Reads what there is. True if the end was reached; otherwise `errno` says what stopped it.
  bool AppendTo(std::string& bytes) const;

 private:
  int number;
};

}  // namespace engine
