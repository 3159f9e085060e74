#include "bodies/liquids/kinds/drugs.h"

namespace game {

BUILT_IN_LIQUID(ZombiePoisonLiquid);
BUILT_IN_LIQUID(AdrenalineLiquid);
BUILT_IN_LIQUID(BoneEatingLiquid);
BUILT_IN_LIQUID(CoagulationLiquid);
BUILT_IN_LIQUID(InstantDeathPoisonLiquid);
BUILT_IN_LIQUID(FreezePoisonLiquid);
BUILT_IN_LIQUID(KnockoutPoisonLiquid);
BUILT_IN_LIQUID(LifeSerumLiquid);
BUILT_IN_LIQUID(UltraStrengthSerumLiquid);
BUILT_IN_LIQUID(MendingSerum);
BUILT_IN_LIQUID(WaterBreathingSerum);
BUILT_IN_LIQUID(PainKillerLiquid);

}  // namespace game
