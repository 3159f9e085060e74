#pragma once

#include <fmt/format.h>

#include "frontend/localization/localization.h"

namespace game {

/// The translation of `text`, with `values` in the places of "{0}", "{1}" and so on.
template <class... Values>
std::string TranslatedFormat(std::string_view text, const Values&... values) {
  return fmt::format(fmt::runtime(Translated(text)), values...);
}

}  // namespace game
