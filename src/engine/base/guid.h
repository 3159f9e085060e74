#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A 128-bit identity; all zero by default. The bytes are in the order of the text form.
struct Guid {
  std::array<uint8_t, 16> bytes{};

  /// Draws from a stream of its own, seeded by the run.
  static Guid New();
  /// Reads 32 hexadecimal digits; hyphens are ignored.
  static std::optional<Guid> Parse(std::string_view text);

  /// 36 characters, lower case, with hyphens.
  std::string ToString() const;
  bool IsEmpty() const { return *this == Guid{}; }
  auto operator<=>(const Guid&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
  size_t operator()(const engine::Guid& guid) const {
    return std::hash<std::string_view>{}(
        {reinterpret_cast<const char*>(guid.bytes.data()), guid.bytes.size()});
  }
};
