/*
 * Turns decal messages of one kind into marks on the object's sprite. A message is filtered by
 * kind, by the player's preference and by distance to existing marks, then gets a random size and
 * sprite and goes to a `DecalMarks` on a child object, which stores and draws it. That child is
 * made when first needed and destroyed by `Clear`, so `marks` can be null between calls.
 */
#include "world/environment/decals/decal_controller.h"

#include "core/messages.h"
#include "core/utils/random.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/goreless.h"
#include "frontend/settings/preferences.h"
#include "state/optout.h"
#include "state/skip_serialisation.h"
#include "world/environment/decals/decal_marks.h"

namespace game {
namespace {

constexpr Vec2 kSizeVariation{1, 1.2f};

}  // namespace

COMPONENT(DecalControllerBehaviour) {
  type.Mark(SkipSerialisationAttribute{});
  type.Authored(FIELDS(DecalDescriptor));
  type.Operations(METHODS(Clear));
  type.Receives<msg::Decal>(&DecalControllerBehaviour::Decal);
}

void DecalControllerBehaviour::OnFirstFrame() {
  if (DecalDescriptor) return;
  LogError("Decal controller has an invalid DecalDescriptor!");
  Destroy(this);
}

void DecalControllerBehaviour::Decal(const DecalInstruction& instruction) {
  if (!DecalDescriptor || instruction.type != DecalDescriptor || !UserPreferenceManager::Current().Decals)
    return;
  // Without a sprite renderer on the object no container is made and `marks` stays null, hence the
  // second test.
  if (!marks) CreateContainer();
  if (!marks || marks->HasMarkNear(instruction.globalPosition, DecalDescriptor->IgnoreRadius)) return;

  const float size = instruction.size * Utils::RandomBetween(kSizeVariation);
  // Dividing by the world scale cancels the object's own: a size of 1.2 on an object scaled by 2
  // is stored as 0.6.
  DecalMarks::Mark mark{.sprite = Utils::PickRandom(DecalDescriptor->Sprites),
                        .position = object->InverseTransformPoint(instruction.globalPosition),
                        .scale = Vec2(size) / Abs(object->WorldScale()),
                        .colour = Censored(DecalDescriptor->Color * instruction.colourMultiplier)};
  // A world scale of zero makes the mark's scale infinite, which would spoil the extent that the
  // marks share.
  if (mark.sprite && IsFinite(mark.position) && IsFinite(mark.scale)) marks->Add(std::move(mark));
}

void DecalControllerBehaviour::CreateContainer() {
  const Ref<SpriteRenderer> surface = object->GetComponent<SpriteRenderer>();
  if (!surface) return;
  const Ref<GameObject> container = CreateObject(DecalDescriptor->Name() + " container", object);
  container->AddComponent<Optout>();

  marks = container->AddComponent<DecalMarks>();
  marks->surface = surface;
  marks->material = Load<Material>("Materials/Decal");
  marks->sortingLayer = surface->sortingLayer;
  marks->sortingOrder = surface->sortingOrder + 1;
}

void DecalControllerBehaviour::Clear() {
  if (marks) Destroy(marks->object);
  marks = nullptr;
}

void DecalControllerBehaviour::ClearAround(Vec2 centre, float radius) {
  if (marks) marks->RemoveNear(centre, radius);
}

}  // namespace game
