#pragma once

// How hard a collision was: summaries of the normal impulses of its contacts.

#include <span>

#include "core/prelude.h"
#include "engine/physics/collision.h"

namespace game::Utils {

/// These two skip NaN. With nothing left they give the lowest and the largest float.
float GetMaxImpulse(std::span<const ContactPoint> contacts);
float GetMinImpulse(std::span<const ContactPoint> contacts);
/// Of the finite ones; NaN when there is none.
float GetAverageImpulse(std::span<const ContactPoint> contacts);
/// The same without those further than the threshold from the mean. The last contact always counts.
float GetAverageImpulseRemoveOutliers(std::span<const ContactPoint> contacts, float outlierThreshold = 1);
/// The first with a finite impulse, else the first of all. There must be one.
const ContactPoint& GetFirstValidContact(std::span<const ContactPoint> contacts);

}  // namespace game::Utils
