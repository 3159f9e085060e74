/*
 * Runs the drag that the connection tools share. A press stores the start, each hold redraws the
 * preview, and the release works out both ends and hands them to Connect, where the derived tool
 * takes over. A start on a body is kept in that body's space, so it travels along if the body
 * moves during the drag. OnToolChosen has to come before the first press, as it fetches the line
 * that the others draw with.
 */
#include "interaction/connections/tools/connection_tool.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/shapes/line_renderer.h"
#include "frontend/stats/local_stats.h"
#include "interaction/input/input_system.h"
#include "interaction/selection/selection_controller.h"
#include "state/undo.h"

namespace game {
namespace {

constexpr float kShortestSnappedDrag = 0.001f;
constexpr int kPreviewSortingOrder = 2;
constexpr float kAttachVolume = 0.6f;

}  // namespace

Vec2 WireSnapController::GetTransformedWorldEndPoint(Vec2 end, Vec2 start) {
  const float length = Distance(start, end);
  // A drag of almost no length has no direction worth rounding, so its end is returned as it is.
  if (!InputSystem::Held("snap") || length < kShortestSnappedDrag) return end;
  constexpr float kStep = 360.f / DirectionCount;
  // Only the angle is rounded, in steps of 45 degrees, and the length is kept: from (0, 0), an end
  // at (3, 1) lies at about 18 degrees, which rounds to 0 and gives about (3.16, 0).
  return start + FromAngle(Round(AngleOf(end - start) / kStep) * kStep) * length;
}

void RegisterPlacedConnection(Ref<Component> connection, std::string label, std::string_view sounds) {
  if (const Ref<PhysicalBehaviour> body = connection->object->GetComponentInParent<PhysicalBehaviour>())
    if (const auto clips = LoadAll<AudioClip>(sounds); !clips.empty())
      body->PlayClipOnce(Utils::PickRandom(clips), kAttachVolume);
  // Registered even if there was no body or clip to play the sound with.
  UndoControllerBehaviour::RegisterAction(
      std::make_unique<ObjectCreationAction>(connection, std::move(label)));
}

COMPONENT(ConnectionTool) { type.Authored(FIELDS(WireMaterial, WireWidth, WireColor)); }

Vec2 ConnectionTool::End::LocalPosition() const {
  return body ? body->object->InverseTransformPoint(position) : position;
}

void ConnectionTool::SetLook(std::string_view material, float width) {
  WireMaterial = Load<Material>(material);
  WireWidth = width;
}

void ConnectionTool::CountWireLaid() {
  NonSteamStatManager::Stats().Increment(NonSteamStatManager::WiresLaid);
}

void ConnectionTool::OnToolChosen() {
  lineRenderer = object->GetOrAddComponent<LineRenderer>();
  LineRenderer& line = *lineRenderer;
  line.enabled = false;
  line.SetColor(WireColor);
  line.sortingLayer = SortingLayer::Top;
  line.sortingOrder = kPreviewSortingOrder;
  line.width = WireWidth;
  line.roundCaps = true;
  line.material = WireMaterial;
  // Drops what the tool before left on the shared line. Overrides therefore change the line after
  // calling this, or their settings are lost.
  line.values.Clear();
  line.textureMode = LineRenderer::TextureMode::Tile;
}

void ConnectionTool::OnSelect() {
  startPos = Global::main->MousePosition;
  // Without a start body the offset keeps its old value, which does no harm, since FollowStartBody
  // reads it only when there is one.
  if (ActiveSingleSelected) startOffset = ActiveSingleSelected->object->InverseTransformPoint(startPos);
  hasDragged = true;
  lineRenderer->enabled = true;
  DrawPreview();
}

void ConnectionTool::OnHold() {
  FollowStartBody();
  DrawPreview();
}

void ConnectionTool::OnDeselect() {
  // EndDrag also runs when the tool is put away, so a release after that connects nothing.
  if (!hasDragged) return;
  EndDrag();
  // The body may have moved since the last hold, and the snapped end point is measured from this
  // start.
  FollowStartBody();
  Ref<engine::Rigidbody> endBody = GetEndObject();
  // The bounds count as empty space, so the drag then ends on a point of the world.
  if (endBody && endBody->object->GetLayer() == Layer::Bounds) endBody = nullptr;
  Connect({ActiveSingleSelected ? ActiveSingleSelected->rigidbody : nullptr, startPos},
          {endBody, GetEndPoint()});
}

Vec2 ConnectionTool::GetEndPoint() const {
  return WireSnapController::GetTransformedWorldEndPoint(Global::main->MousePosition, startPos);
}

Ref<engine::Rigidbody> ConnectionTool::GetEndObject() const {
  const Ref<PhysicalBehaviour> hovered = SelectionController::Main->CurrentlyUnderMouse();
  return hovered ? hovered->rigidbody : nullptr;
}

void ConnectionTool::FollowStartBody() {
  if (ActiveSingleSelected) startPos = ActiveSingleSelected->object->TransformPoint(startOffset);
}

void ConnectionTool::DrawPreview() { lineRenderer->positions = {startPos, GetEndPoint()}; }

void ConnectionTool::EndDrag() {
  hasDragged = false;
  lineRenderer->enabled = false;
}

}  // namespace game
