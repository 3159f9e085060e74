/*
 * Builds a link as two sprite devices, one on each body, with a line drawn between them. The first
 * frame creates the devices and the line and then hands over to the derived class; each later
 * frame moves the line and checks the pointer. The link lives only as long as both devices do:
 * losing either destroys it, and its destruction removes whatever is left.
 */
#include "interaction/connections/link_device.h"

#include "core/global.h"
#include "core/hub/exist_in_detail_view.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "mods/mod_api.h"
#include "state/optout.h"

namespace game {
namespace {

// Measured to either side of the line's middle, so the strip that reacts is 0.08 wide, whatever
// width the wire is drawn with.
constexpr float kPointerTolerance = 0.04f;

}  // namespace

COMPONENT(LinkDeviceBehaviour) {
  type.Saved(FIELDS(LocalOffset, OtherLocalOffset, Other));
  type.Runtime(FIELDS(PhysicalBehaviour, lineRenderer));
}

void LinkDeviceBehaviour::OnCreate() { PhysicalBehaviour = object->GetComponent<game::PhysicalBehaviour>(); }

void LinkDeviceBehaviour::OnFirstFrame() {
  // Leaves before anything is built, so the devices and the line stay unset for a link that lacks
  // a body.
  if (!Other || !PhysicalBehaviour) return Destroy(this);
  // Both devices carry the same id in their names, which shows that they belong together.
  const std::string id = Guid::New().ToString();
  source = CreateDevice("link source " + id, *PhysicalBehaviour, LocalOffset);
  target = CreateDevice("link target " + id, *Other, OtherLocalOffset);
  CreateLine();
  ModAPI::InvokeLinkCreated(this, this);
  // Comes last, so the derived class can rely on the devices and the line. Mods have been told of
  // the link by then.
  AfterInitialise();
}

// The device is a child of the body, so it moves and turns with it, and the offset is in the
// body's space. One step up in sorting order draws it just above the body's sprite. As it can be
// deleted by itself, either end lets the player remove the link.
Ref<GameObject> LinkDeviceBehaviour::CreateDevice(std::string_view name, const game::PhysicalBehaviour& body,
                                                  Vec2 offset) const {
  const Ref<GameObject> device = CreateObject(name, body.object);
  device->SetLocalPosition(offset);
  device->AddComponent<Optout>();
  const Ref<SpriteRenderer> sprite = device->AddComponent<SpriteRenderer>();
  sprite->sortingLayer = body.spriteRenderer->sortingLayer;
  sprite->sortingOrder = body.spriteRenderer->sortingOrder + 1;
  sprite->sprite = GetDeviceSprite();
  device->AddComponent<ExistInDetailView>();
  device->AddComponent<VisualDeletableDetachedToolBehaviour>();
  return device;
}

// The line sits on the source device and goes when that does. Width and colour are asked for once,
// so later changes in what the derived class returns do not show.
void LinkDeviceBehaviour::CreateLine() {
  lineRenderer = source->AddComponent<LineRenderer>();
  lineRenderer->material = GetWireMaterial();
  lineRenderer->width = GetWireWidth();
  lineRenderer->SetColor(GetWireColor());
  lineRenderer->sortingLayer = SortingLayer::Top;
}

void LinkDeviceBehaviour::OnFrame() {
  if (Global::main->GetPausedMenu()) return;
  // This is how deleting a single device ends the link: the next unpaused frame notices the loss,
  // and OnDestroy removes the other device.
  if (!source || !target) return Destroy(this);
  lineRenderer->enabled = Global::main->ShowLimbStatus;
  // Refreshed before CheckMouseInput, so the pointer is tested against the line where it is in
  // this frame.
  lineRenderer->positions = {source->Position(), target->Position()};
  CheckMouseInput();
}

void LinkDeviceBehaviour::OnDestroy() {
  ModAPI::InvokeLinkDestroyed(this, this);
  Destroy(source);
  Destroy(target);
}

// A hidden line gives empty bounds, so that it offers the pointer no area to hit.
Bounds LinkDeviceBehaviour::GetVisualBounds() const {
  return lineRenderer->enabled ? lineRenderer->WorldBounds() : Bounds{};
}

bool LinkDeviceBehaviour::IsMouseInsideCollider() const {
  return IsMouseNear(*lineRenderer, kPointerTolerance);
}

void LinkDeviceBehaviour::OnMouseOverlapEvent(bool overlap) {
  Highlight(*lineRenderer, overlap, GetWireMaterial());
}

}  // namespace game
