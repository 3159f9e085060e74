#pragma once

#include <optional>

#include "core/prelude.h"

namespace engine {
class RectTransform;
}

namespace game {

/// On a screen held upright, a panel that is out at the left leaves what stands to its right only the width
/// from the panel's edge to `right`, a place on the screen in pixels. This is that width, in units of
/// `pixelsPerUnit` pixels, less `gap`; none while the screen lies down or the panel is not out.
std::optional<float> RoomBeside(float right, float pixelsPerUnit, const RectTransform* panel, float gap);
/// The same for an element that its anchor holds by its right edge, in the element's own units; none too
/// while it has no width yet.
std::optional<float> RoomBeside(const RectTransform& element, const RectTransform* panel, float gap);

}  // namespace game
