/*
 * Flies a shot frame by frame along a line that tilts further down as t grows, until its ray hits
 * something and the shot gives way to an effect and a stun message.
 */
#include "weapons/energy/stunner.h"

#include "core/messages.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

constexpr float kDropRate = 0.1f;

}  // namespace

COMPONENT(StunnerBehaviour) {
  type.Saved(FIELDS(Speed, Gravity, mask));
  type.Authored(FIELDS(ImpactEffect));
}

Vec2 StunnerBehaviour::Direction() const {
  // Facing right with t at 1, (1, -1) points 45 degrees down; the speed is unaffected.
  const Vec2 heading = object->Right() - Vec2(0, t);
  return Length(heading) <= 0.00001f ? Vec2() : Normalised(heading);
}

void StunnerBehaviour::OnFrame() {
  const Vec2 direction = Direction();
  const Vec2 position = object->Position();
  const float distance = Speed * Time::Delta();
  // The ray spans the whole step, so a fast shot cannot skip a thin collider.
  if (const std::optional<RayHit> hit = physics::Raycast(position, direction, distance, mask)) {
    Destroy(object);
    if (ImpactEffect) Instantiate(ImpactEffect, position);
    hit->object->Send<msg::StunImpact>({hit->normal, hit->point, 0, true, {}});
  } else {
    object->SetPosition(position + direction * distance);
  }
  t += Time::Delta() * kDropRate * Gravity;
}

}  // namespace game
