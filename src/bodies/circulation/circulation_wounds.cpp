#include "bodies/circulation/circulation_behaviour.h"

namespace game {

void CirculationBehaviour::Cut(Vec2, Vec2) {}

}  // namespace game
