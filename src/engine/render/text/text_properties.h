#pragma once

#include <string>
#include <string_view>

#include "engine/render/text/text_block.h"

namespace engine {

/// The text and style of a component that shows one. See `TextStyle` for what each means.
class TextProperties {
 public:
  /// With its tags.
  const std::string& GetText() const { return block.Text(); }
  /// Setting the same text again costs a comparison.
  void SetText(std::string_view text) {
    if (block.SetText(text)) OnTextChanged();
  }

  const TextStyle& Style() const { return block.Style(); }
  void SetStyle(const TextStyle& style) {
    if (block.SetStyle(style)) OnTextChanged();
  }
  /// `Restyle(&TextStyle::underline, true)`
  template <class T>
  void Restyle(T TextStyle::*field, std::type_identity_t<T> value) {
    TextStyle style = Style();
    style.*field = value;
    SetStyle(style);
  }

  float FontSize() const { return Style().fontSize; }
  void SetFontSize(float size) { Restyle(&TextStyle::fontSize, size); }

 protected:
  ~TextProperties() = default;

  virtual void OnTextChanged() {}

  mutable TextBlock block;
};

}  // namespace engine
