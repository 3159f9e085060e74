#pragma once

#include <fmt/format.h>

#include "core/prelude.h"
#include "frontend/localization/localization.h"

namespace game {

/// Shows a key's text in the `Text` on its object, from its first frame on and after every change of
/// language. In content: `"TextMeshLocalizedUI": {"LocalizedString": "Cancel"}`.
class TextMeshLocalizedUI : public Component {
 public:
  game::LocalizedString LocalizedString;

  void OnFirstFrame() override { SetText(); }
  void SetText();
  /// Shows the text with `values` in the places of "{0}", "{1}" and so on.
  void SetStringFormat(const auto&... values) {
    Show(fmt::format(fmt::runtime(LocalizedString.value()), values...));
  }

 private:
  void Show(std::string_view text);
};

/// Shows a key's text on its first frame only, optionally in capitals. A key without text is an error.
class TextLocalizedUI : public Component {
 public:
  game::LocalizedString LocalizedString;
  bool useUpper = false;
  /// 0 takes the label's own size.
  int _fontSize = 0;

  void OnFirstFrame() override;
};

}  // namespace game
