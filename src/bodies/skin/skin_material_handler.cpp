#include "bodies/skin/skin_material_handler.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(SkinMaterialHandler) { type.Saved(FIELDS(AcidProgress)); }

}  // namespace game
