/*
 * Ties objects to a parent that they leave on the first frame. IgnoreParentSize hands the
 * following to ParentConstraint and registers with ActOnDestroy on the old parent, so both end
 * together.
 */
#include "core/joints/parenting.h"

#include "core/behaviours/event_triggers.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ParentConstraint) {
  type.Authored(FIELDS(Source, TranslationOffset));
  type.Order(1);  // after whatever moves the source
}

void ParentConstraint::OnAfterFrame() {
  if (!Source) return;
  const Vec2 position = Source->Position() + Source->TransformDirection(TranslationOffset);
  // Position and rotation are written only when they differ, so a resting source causes no writes.
  if (object->Position() != position) object->SetPosition(position);
  if (object->Rotation() != Source->Rotation()) object->SetRotation(Source->Rotation());
}

COMPONENT(IgnoreParentSize) { type.Saved(FIELDS(DesiredSize)); }

void IgnoreParentSize::OnFirstFrame() {
  oldParent = object->Parent();
  // With no parent to follow, the whole object goes, not just this component.
  if (!oldParent) return Destroy(object);

  std::vector<Ref<GameObject>>& destroyWith = oldParent->GetOrAddComponent<ActOnDestroy>()->DestroyWith;
  if (!Contains(destroyWith, Ref(object))) destroyWith.push_back(object);

  const Ref<ParentConstraint> constraint = object->GetComponent<ParentConstraint>();
  constraint->Source = oldParent;
  constraint->enabled = true;

  // Must come before the scale is set, which would otherwise be relative to the parent's.
  object->SetParent(nullptr);
  object->SetLocalScale(DesiredSize);
}

void IgnoreParentSize::OnFrame() {
  // Catches a parent that is gone without having taken this object along.
  if (!oldParent) Destroy(object);
}

COMPONENT(DetachFromParentOnStart) { type.Saved(FIELDS(DestroyIfParentDestroyed)); }

void DetachFromParentOnStart::OnFirstFrame() {
  const Ref<GameObject> parent = object->Parent();
  if (!parent) return;
  if (DestroyIfParentDestroyed)
    parent->GetOrAddComponent<ActOnDestroy>()->Event.Add(object, [detached = object] { Destroy(detached); });
  // The parent is held in a local above, since the link is lost here.
  object->SetParent(nullptr);
}

}  // namespace game
