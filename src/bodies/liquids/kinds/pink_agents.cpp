#include "bodies/liquids/kinds/pink_agents.h"

namespace game {

BUILT_IN_LIQUID(PinkDormantLiquid);
BUILT_IN_LIQUID(VestibularPoison);
BUILT_IN_LIQUID(MusclePoison);
BUILT_IN_LIQUID(NumbingPoison);
BUILT_IN_LIQUID(ReflectionPoison);
BUILT_IN_LIQUID(TransparencyPoison);
BUILT_IN_LIQUID(MassManipulationPoison);
BUILT_IN_LIQUID(ExplosionPoison);
BUILT_IN_LIQUID(CrushingPoison);
BUILT_IN_LIQUID(DurabilitySerum);
BUILT_IN_LIQUID(RegenerationSerum);
BUILT_IN_LIQUID(SizeManipulationPoison);
BUILT_IN_LIQUID(CirculationPoison);
BUILT_IN_LIQUID(CombustionAgent);
BUILT_IN_LIQUID(MuscleEnhancementSerum);
BUILT_IN_LIQUID(TissueDeconstructionAgent);

}  // namespace game
