#include "frontend/mobile/mobile_input_system.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(MobileInputSystem) { type.Runtime(FIELDS(ScrollDelta, touchDown, touch, touchUp)); }

void MobileInputSystem::OnFrame() {}
bool MobileInputSystem::CheckForTouchDown() const { return false; }
bool MobileInputSystem::CheckForTouchHeld() const { return false; }
bool MobileInputSystem::CanPan() const { return false; }

}  // namespace game
