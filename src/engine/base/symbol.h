#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// An interned text: making one costs a look-up; copying and comparing cost nothing. Main thread only.
class Symbol {
 public:
  Symbol() = default;
  explicit Symbol(std::string_view text);

  const std::string& Text() const;
  bool IsEmpty() const { return text == nullptr; }
  bool operator==(const Symbol&) const = default;

 private:
  friend std::hash<Symbol>;
  const std::string* text = nullptr;
};

/// Lets a map with `std::string` keys be searched by view, together with `std::equal_to<>`.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace engine

template <>
struct std::hash<engine::Symbol> {
  size_t operator()(engine::Symbol symbol) const { return std::hash<const void*>{}(symbol.text); }
};
