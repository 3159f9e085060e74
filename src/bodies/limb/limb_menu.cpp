// What a limb offers to the context menu.

#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "interaction/context_menu/context_menu_options.h"

namespace game {
namespace {

// One row for each pose that can be forced. The label serves a single limb and a multiple
// selection alike.
struct PoseOffer {
  PoseState pose;
  const char* identity;
  const char* label;
  const char* description;
};

// The buttons are added in this order. A further pose needs only another row, as the loop below
// builds the condition and the action from it.
constexpr PoseOffer kPoseOffers[] = {
    {PoseState::Stumbling, "startStumbling", "Stumble", "Forces the stumbling animation override"},
    {PoseState::Walking, "startWalking", "Walk", "Forces the walking animation override"},
    {PoseState::Protective, "startProtect", "Cower", "Forces the protection animation override"},
    {PoseState::Sitting, "startSit", "Sit", "Forces the sitting animation override"},
    {PoseState::Flat, "startPetrified", "Flat pose", "Forces the resting animation override"},
};

}  // namespace

// The conditions, the actions and the bone's label are closures over this limb, so they read its
// state when called and not when the menu is built. Breaking concerns this limb alone, while the
// poses are set on the whole person.
void LimbBehaviour::AddContextMenuButtons() {
  AddContextMenuButton(this,
                       {"breakBones", [this] { return Broken ? "<color=blue><u>Mend bone" : "Break bone"; },
                        "Mend or break bone", [this] { Broken ? HealBone() : BreakBone(); }});

  // An index of -1 means that no pose is forced, and then there is nothing to clear.
  AddContextMenuButton(this, {[this] { return Person->OverridePoseIndex != -1; }, "clearOverride",
                              "<color=blue><u>Clear animation override",
                              "Resets the animation to be controlled by the algorithm again",
                              [this] { Person->ClearPoseOverride(); }})
      .LabelWhenMultipleAreSelected = "Reset all animations";

  for (const PoseOffer& offer : kPoseOffers) {
    // Copied so that the closures hold the value itself. OverridePoseIndex stores the same number
    // as the enumerator, hence the cast in the condition, which is false for the pose already in
    // force.
    const PoseState pose = offer.pose;
    AddContextMenuButton(
        this, {[this, pose] { return Person->OverridePoseIndex != static_cast<int>(pose); }, offer.identity,
               offer.label, offer.description, [this, pose] { Person->OverridePose(pose); }})
        .LabelWhenMultipleAreSelected = offer.label;
  }
}

}  // namespace game
