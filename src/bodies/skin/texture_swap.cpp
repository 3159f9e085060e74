/*
 * Pushes the authored textures and five saved colours into the PersonBehaviour on the same object,
 * once, on the first frame. That component has to be there, since the pointer is dereferenced
 * unchecked.
 */
#include "bodies/skin/texture_swap.h"

#include "bodies/person/person_behaviour.h"
#include "core/utils/colours.h"
#include "engine/reflect/describe.h"
#include "engine/render/texture.h"

namespace game {

COMPONENT(TextureSwapTest) {
  type.Authored(FIELDS(skin, flesh, bone));
  type.Saved(FIELDS(scale, bruiseColor, bruiseColor2, bruiseColor3, bloodColor, rottenColor));
}

void TextureSwapTest::OnFirstFrame() {
  PersonBehaviour& person = *object->GetComponent<PersonBehaviour>();
  // The setters take three separate channel values, so each colour is split here before the chosen
  // member function is called.
  const auto apply = [&](auto setter, Color colour) {
    (person.*setter)(Utils::br(colour), Utils::bg(colour), Utils::bb(colour));
  };
  person.SetBodyTextures(skin, flesh, bone, scale);
  apply(&PersonBehaviour::SetBruiseColor, bruiseColor);
  apply(&PersonBehaviour::SetSecondBruiseColor, bruiseColor2);
  apply(&PersonBehaviour::SetThirdBruiseColor, bruiseColor3);
  apply(&PersonBehaviour::SetBloodColour, bloodColor);
  apply(&PersonBehaviour::SetRottenColour, rottenColor);
}

}  // namespace game
