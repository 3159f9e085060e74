/*
 * Paints marks through shader values instead of separate quads. `DecalRenderer` copies its
 * parent's sprite and sorting on the first frame, then writes each accepted mark into a numbered
 * slot on its own sprite renderer; `DecalRendererController` forwards messages to it. When the
 * slots are full, a new mark replaces the oldest.
 */
#include "world/environment/decals/legacy_decals.h"

#include "core/messages.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

constexpr float kMarkSize = 0.4f;
const Symbol kDecalCount("_DecalCount");

}  // namespace

COMPONENT(DecalRenderer) {
  type.Authored(FIELDS(DecalType));
  type.Runtime(FIELDS(LoopIndex, CurrentDecalAmount));
  type.Receives<msg::Decal>(&DecalRenderer::Decal);
}
COMPONENT(DecalRendererController) { type.Receives<msg::Decal>(&DecalRendererController::Decal); }

void DecalRenderer::OnFirstFrame() {
  if (!object->Parent()) {
    LogError("{} without a parent... This is not allowed.", GetType().name);
    enabled = false;
    return;
  }
  const SpriteRenderer& surface = *object->Parent()->GetComponent<SpriteRenderer>();
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  spriteRenderer->sprite = surface.sprite;
  spriteRenderer->sortingLayer = surface.sortingLayer;
  spriteRenderer->sortingOrder = surface.sortingOrder;
  object->SetName("Decal renderer for " + DecalType->Name());
}

void DecalRenderer::Decal(const DecalInstruction& instruction) {
  // The renderer is null before the first frame and stays so without a parent, so marks are
  // ignored then.
  if (!spriteRenderer || instruction.type != DecalType) return;
  const Vec2 position = object->InverseTransformPoint(instruction.globalPosition);
  // Slots fill from 0 upwards, so the first `CurrentDecalAmount` entries are the ones in use. Half
  // the radius counts here: at 0.2, a mark closer than 0.1 in local space is dropped.
  for (int i = 0; i < CurrentDecalAmount; ++i)
    if (Distance(localPositionBuffer.at(i), position) < DecalType->IgnoreRadius / 2) return;

  const Color colour = DecalType->Color * instruction.colourMultiplier;
  const auto sprite = static_cast<float>(Random::RangeInt(0, static_cast<int>(DecalType->Sprites.size())));
  const Vec4 rows[] = {Vec4(position, kMarkSize, 0), Vec4(colour.r, colour.g, colour.b, colour.a),
                       Vec4(sprite, 0, 0, 0), Vec4()};
  CurrentDecalAmount = Min(CurrentDecalAmount + 1, MaxDecals);
  // Shader names count from 1 while slots count from 0: slot 0 is "_Decal01" and slot 31 is
  // "_Decal32".
  spriteRenderer->values.SetArray(Symbol(fmt::format("_Decal{:02}", LoopIndex + 1)), rows);
  spriteRenderer->values.SetFloat(kDecalCount, static_cast<float>(CurrentDecalAmount));
  localPositionBuffer.at(LoopIndex) = position;
  // After slot 31 this returns to 0, so the 33rd mark overwrites the first while the count stays
  // at 32.
  LoopIndex = (LoopIndex + 1) % MaxDecals;
}

void DecalRendererController::Decal(const DecalInstruction& instruction) {
  if (renderer) renderer->Decal(instruction);
}

const DecalInformation DecalInformation::HumanBlood{{0.5660378f, 0, 0}, "Sprites/Decals/Blood"};
const DecalInformation DecalInformation::AlienBlood{{0, 0.4f, 0.17f}, "Sprites/Decals/Blood"};
const DecalInformation DecalInformation::BlastMark{colors::kWhite, "Sprites/Decals/BlastMark"};

DecalInformation DecalInformation::Get(int index) {
  // A negative index converts to a huge unsigned one, so `at` throws for it too.
  return std::array{HumanBlood, AlienBlood, BlastMark}.at(index);
}

std::vector<Asset<Sprite>> DecalInformation::GetSprites(std::string_view path) {
  return LoadAll<Sprite>(path);
}

}  // namespace game
