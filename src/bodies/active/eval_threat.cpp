/*
 * Rates one object by how a person should react to it, from its kind in the catalog and from marks
 * such as a shot fired or a fast movement. Evaluate does the rating and runs when the component is
 * created; OnFrame watches the fire key and the speed, sets the marks and calls it again. The scan
 * of an acting person reads the resulting threatLevel.
 */
#include "bodies/active/eval_threat.h"

#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "state/skip_serialisation.h"

namespace game {

COMPONENT(EvalThreat) {
  // Each person rates what it sees afresh.
  type.Mark(SkipSerialisationAttribute{});
  type.Runtime(FIELDS(threatLevel, hasShot, tooFaste, nonhuman, cat, countDown, SA, aggressive));
}

void EvalThreat::OnCreate() {
  rigidbody = object->GetComponent<Rigidbody>();
  Evaluate();
}

bool EvalThreat::CompThreat(const EvalThreat& a, const EvalThreat& b) {
  return std::abs(a.threatLevel) < std::abs(b.threatLevel);
}

void EvalThreat::Evaluate() {
  if (object->GetComponent<PersonBehaviour>()) {
    threatLevel = kPerson;
    return;
  }
  const int unknown = aggressive ? kHarmless : nonhuman ? kDangerous : kHarmless;
  SA = CatalogBehaviour::Main ? CatalogBehaviour::Main->GetSpawnable(object->Name()) : nullptr;
  if (!SA) {
    threatLevel = unknown;
    return;
  }
  // Stands before the category tests, so an axe stays harmless even when it moves fast.
  if (object->Name() == "Axe") {
    cat = "Melee (Category)";
    threatLevel = kHarmless;
    return;
  }

  cat = SA->Category ? SA->Category->name + " (Category)" : std::string();
  if (cat == "Entities (Category)") {
    const Ref<LimbBehaviour> limb = object->GetComponent<LimbBehaviour>();
    if (!limb) nonhuman = true;
    // A missing limb has just set nonhuman, so the second half is reached only when limb is there.
    if (nonhuman || limb->object->Name() == "Sedge") {
      threatLevel = kCreature;
      return;
    }
  }

  const int moving = aggressive ? kHarmless : tooFaste ? kDangerous : kTool;
  if (IsFirearm())
    threatLevel = aggressive ? kHarmless : hasShot ? kDangerous : kUnfiredGun;
  else if (cat == "Explosives (Category)")
    threatLevel = kDangerous;
  else if (cat == "Vehicles (Category)")
    threatLevel = tooFaste ? kDangerous : kTool;
  else if (cat == "Melee (Category)" || cat == "Machinery (Category)" || cat == "Biohazard (Category)")
    threatLevel = moving;
  else if (cat == "Misc. (Category)")
    threatLevel = kHarmless;
  else
    threatLevel = aggressive ? kHarmless : nonhuman ? kDangerous : kHarmless;
}

void EvalThreat::OnFrame() {
  if (nonhuman && threatLevel < 0) Evaluate();
  // The fire key counts as a shot from every gun, wherever it points.
  if (IsFirearm() && (input::Pressed(Key::F) || input::Released(Key::F))) {
    hasShot = true;
    Evaluate();
  }
  // Squares are compared to save a root: 16 units per second gives 256, above 225. Only a thing
  // rated kTool can be marked here, so one that is dangerous already isn't rated again for its
  // speed.
  if (threatLevel == kTool && rigidbody && LengthSquared(rigidbody->Velocity()) > kFastSpeed * kFastSpeed) {
    tooFaste = true;
    Evaluate();
  }
  if (tooFaste) {
    if (++countDown > kFastFrames) tooFaste = false;
  } else {
    countDown = 0;
  }
}

}  // namespace game
