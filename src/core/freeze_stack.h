#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}

/// Counts the requests to hold a body still, so that it moves again only when all owners have let go.
/// Nothing happens for a body that is gone.
namespace game::FreezeStackController {

/// The first request makes the body static.
void RequestFreeze(Ref<Rigidbody> body);
/// The last release makes it dynamic, whatever it was before.
void RequestUnfreeze(Ref<Rigidbody> body);
/// Forgets all requests, leaving the bodies as they are.
void Clear();

}  // namespace game::FreezeStackController
