#pragma once

#include "engine/math/color.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

namespace engine {

/// Carries a number, vector or colour from one value to another in real time, slowing towards the end, and
/// hands it to `apply` in every frame:
///
///   turn.Stop();
///   turn = StartRoutine(Tween(arrow->LocalRotation(), 180.f, 0.3f, [this](float angle) { ... }));
///
/// Like any routine it ends where it is when its object is deactivated.
template <class T, class Apply>
Routine Tween(T from, T to, float seconds, Apply apply) {
  for (float elapsed = 0; elapsed < seconds; elapsed += Time::RealDelta()) {
    apply(LerpUnclamped(from, to, 1 - Square(1 - elapsed / seconds)));
    co_await NextFrame();
  }
  apply(to);
}

}  // namespace engine
