/*
 * Describes bindable actions and their enums to the reflection system, so that their fields can be
 * saved or authored and ToString can print a category by name.
 */
#include "interaction/input/action_representation.h"

#include "engine/reflect/describe.h"

namespace game {

ENUM(ActionUniverse, None, All, Game, MapEditor);
ENUM(ActionCategory, General, UserInterface, Camera, MapEditor, Modded);

STRUCT(ActionRepresentation) {
  type.Saved(FIELDS(Name, Codename, Category, Universe, DefaultKey, SecondaryKey, InvisibleInMenu));
}

ASSET(ActionList) { type.Authored(FIELDS(Actions)); }

std::string ActionRepresentation::ToString() const {
  return fmt::format("{} [{}]", Name, EnumName(Category));
}

}  // namespace game
