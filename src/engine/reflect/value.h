#pragma once

#include <utility>

namespace engine {

struct TypeInfo;

/// A boxed copy of a value of any described type, or nothing.
class Value {
 public:
  Value() = default;
  /// A default value of `type`.
  explicit Value(const TypeInfo& type);
  /// A copy of the `type` at `source`.
  Value(const TypeInfo& type, const void* source);
  Value(const Value& other);
  Value(Value&& other) noexcept
      : type(std::exchange(other.type, nullptr)), data(std::exchange(other.data, nullptr)) {}
  Value& operator=(Value other) noexcept {
    std::swap(type, other.type);
    std::swap(data, other.data);
    return *this;
  }
  ~Value();

  explicit operator bool() const { return type != nullptr; }
  /// Null when empty.
  const TypeInfo* Type() const { return type; }
  void* Data() { return data; }
  const void* Data() const { return data; }

 private:
  const TypeInfo* type = nullptr;
  void* data = nullptr;
};

}  // namespace engine
