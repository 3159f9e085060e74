#pragma once

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "interaction/context_menu/context_menu_options.h"
#include "state/object_state_converter.h"
#include "support/engine_test.h"

namespace game {

class PersonTest : public SandboxTest {
 protected:
  /// Places in `PersonBehaviour::Limbs`.
  enum Part { kHead, kChest, kBelly, kHips, kThigh, kShin, kFoot, kArm = 10, kHand, kBackArm };

  /// Just above the floor. It has not had its first frame.
  PersonBehaviour& Spawn(float x = 0, std::string_view item = "Human", bool flipped = false) {
    const Ref<GameObject> root = SpawnItem(item, {x, 2}, flipped);
    root->SetPosition({x, root->LocalScale().y + 0.03f});
    return *root->GetComponent<PersonBehaviour>();
  }
  PersonBehaviour& Standing(float x = 0, std::string_view item = "Human", bool flipped = false) {
    PersonBehaviour& person = Spawn(x, item, flipped);
    RunFor(0.5f);
    return person;
  }
  /// A copy by way of a snapshot, this far to the right.
  PersonBehaviour& Paste(const PersonBehaviour& person, float offset = 6) {
    const Ref<GameObject> root = person.object;
    const std::vector<ObjectState> states = ObjectStateConverter::Convert(std::span(&root, 1), {});
    const Ref<GameObject> copy = ObjectStateConverter::Convert(states, {offset, 0}).at(0);
    Frames(3);
    return *copy->GetComponent<PersonBehaviour>();
  }
  void TearOff(LimbBehaviour& limb) {
    const float threshold = std::exchange(limb.BreakingThreshold, 0);
    RunFor(0.1f);
    limb.BreakingThreshold = threshold;
  }
  /// Runs an entry of the limb's context menu, which must be on offer.
  static void Choose(const LimbBehaviour& limb, std::string_view label) {
    for (const ContextMenuButton& button : limb.PhysicalBehaviour->ContextMenuOptions->Buttons)
      if (button.Condition() && button.LabelGetter().ends_with(label)) return button.Actions.at(0)();
    ADD_FAILURE() << label << " is not on offer";
  }

  static Vec2 Where(const PersonBehaviour& person, Part part) {
    return person.Limbs[part]->object->Position();
  }
  /// How high the head is, as a share of the person's height.
  static float Stature(const PersonBehaviour& person) {
    return Where(person, kHead).y / (2 * person.object->LocalScale().y);
  }
  static bool IsUpright(const PersonBehaviour& person) { return Stature(person) > 0.8f; }
};

}  // namespace game
