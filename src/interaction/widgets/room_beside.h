#pragma once

#include <optional>

#include "core/prelude.h"

namespace engine {
class RectTransform;
}

namespace game {

/// On a screen held upright, a panel that is out at the left leaves an element anchored at the right only the
/// width from the panel's edge to the element's right edge, where its anchor holds it. This is that width, in
/// the element's own units, less `gap`; none while the screen lies down, the panel is not out, or the element
/// has no width yet.
std::optional<float> RoomBeside(const RectTransform& element, const RectTransform* panel, float gap);

}  // namespace game
