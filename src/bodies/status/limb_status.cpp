/*
 * Keeps a marker over one limb: it follows the limb's position after each frame and redraws its
 * bar or death sign just before drawing. Events from Global and from the limb's body switch it on
 * and off through Show.
 */
#include "bodies/status/limb_status.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {

COMPONENT(LimbStatusBehaviour) {
  type.Runtime(FIELDS(limb));
  type.Authored(FIELDS(DeadSprite, BarSprite, Bar, BarMaxWidth, SpriteRenderer));
}

void LimbStatusBehaviour::OnCreate() {
  Global::main->LimbStatusToggled.Add(this, [this](bool show) { Show(show); });
  // With no parent, the rotation and local scale set next are also the world ones, which is why
  // OnAfterFrame must copy the position.
  object->SetParent({});
  object->SetRotation(0);
  object->SetLocalScale({1, 1});
  object->SetActive(Global::main->ShowLimbStatus);
}

void LimbStatusBehaviour::OnFirstFrame() {
  // A limb destroyed at once, as the copies for a thumbnail are, leaves its marker until the frame ends.
  if (!limb) return;
  limb->PhysicalBehaviour->OnDisintegration.Add(this, [this] { Show(false); });
  Show(true);
}

void LimbStatusBehaviour::Show(bool show) {
  // A toggle cannot bring back the marker of a limb that is gone or disintegrated.
  object->SetActive(show && limb && !limb->PhysicalBehaviour->isDisintegrated);
}

void LimbStatusBehaviour::OnAfterFrame() {
  if (limb) object->SetPosition(limb->object->Position());
}

void LimbStatusBehaviour::OnBeforeDraw() {
  if (!limb || !SpriteRenderer->IsVisible()) return;
  const bool alive = limb->IsConsideredAlive();
  SpriteRenderer->sprite = alive ? BarSprite : DeadSprite;
  Bar->SetActive(alive);
  if (!alive) return;

  const float fullWidth = BarMaxWidth / SpritePixelSize;
  const float width = fullWidth * Clamp01(limb->Health / limb->InitialHealth) *
                      Clamp01(limb->CirculationBehaviour->BloodFlow);
  Bar->SetLocalScale({width, 1 / SpritePixelSize});
  // Moving the centre keeps the left edge still. With a full width of 9 / 35 = 0.257 and a fill of
  // 0.4, the width is 0.103 and the centre -0.077, so the left edge stays at -0.129.
  Bar->SetLocalPosition({(width - fullWidth) / 2, 0});
}

}  // namespace game
