/*
 * Rebuilds the label every frame from the camera's list of followed bodies, so it needs no notice
 * of changes; an empty list clears it.
 */
#include "world/view/following_view.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

/// "UpperArm(Clone)" reads "Upper Arm".
void AppendReadable(std::string& text, std::string name) {
  constexpr std::string_view kCopyMark = "(Clone)";
  // Searches again after each removal, so a copy of a copy loses both marks.
  for (size_t at; (at = name.find(kCopyMark)) != name.npos;) name.erase(at, kCopyMark.size());
  for (size_t i = 0; i < name.size(); ++i) {
    // Every capital but the first gets a space, so "TNT" would read "T N T".
    if (i > 0 && name[i] >= 'A' && name[i] <= 'Z') text += ' ';
    text += name[i];
  }
}

}  // namespace

COMPONENT(FollowingViewBehaviour) { type.Authored(FIELDS(Text)); }

void FollowingViewBehaviour::OnFrame() {
  std::string names;
  for (const Ref<PhysicalBehaviour> body : Global::main->CameraControlBehaviour->CurrentlyFollowing) {
    // Skipped before the separator is added, so a body that is gone leaves no stray comma.
    if (!body) continue;
    if (!names.empty()) names += ", ";
    AppendReadable(names, body->object->Name());
  }
  Text->SetText(names);
}

}  // namespace game
