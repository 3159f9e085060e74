/*
 * Keeps a list of the enabled wind zones and adds up their push into one sum, which is the same
 * wherever a particle is.
 */
#include "engine/render/particles/wind_zone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/service.h"
#include "engine/reflect/describe.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

struct Zones {
  std::vector<WindZone*> enabled;
};

}  // namespace

COMPONENT(WindZone) { type.Authored(FIELDS(strength, heading)); }

Vec2 WindZone::Acceleration() {
  Vec2 sum{};
  for (const WindZone* zone : Service<Zones>().enabled) {
    const Vec2 along = zone->object->Matrix().Vector(Vec2{1, 0});
    const float length = Length(along);
    // A zone scaled to nothing has no direction, and dividing by its length would spoil the whole
    // sum.
    if (length <= 0) continue;
    sum += along / length * (zone->strength * std::cos(zone->heading * kDegToRad));
  }
  return sum;
}

void WindZone::OnEnable() { Service<Zones>().enabled.push_back(this); }

void WindZone::OnDisable() { std::erase(Service<Zones>().enabled, this); }

}  // namespace engine
