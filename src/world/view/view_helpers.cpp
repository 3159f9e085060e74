/*
 * Copies a camera's position, zoom or shape onto other objects in OnBeforeDraw, using references
 * and sizes that OnCreate or OnFirstFrame fetched beforehand.
 */
#include "world/view/view_helpers.h"

#include "engine/audio/audio_listener.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {

COMPONENT(CameraSyncBehaviour) { type.Saved(FIELDS(Master, Slave, OrthographicSizeIsZPosition)); }

void CameraSyncBehaviour::OnBeforeDraw() {
  Slave->object->SetPosition(Master->object->Position());
  Slave->object->SetRotation(Master->object->Rotation());
  if (!OrthographicSizeIsZPosition) {
    Slave->orthographicSize = Master->orthographicSize;
  } else if (const auto listener = Slave->object->GetComponent<AudioListener>()) {
    listener->height = Master->orthographicSize;
  }
}

COMPONENT(ParallaxBehaviour) { type.Saved(FIELDS(Depth, Offset, Scale, Container)); }

void ParallaxBehaviour::OnCreate() { camera = object->GetComponent<Camera>(); }

void ParallaxBehaviour::OnBeforeDraw() {
  // Depth 10 at orthographicSize 5 gives a shrink of 3, so the layer shifts a third as far as the
  // camera, the other way, and is scaled to 10/3 of Scale. The size must not be 0.
  const float shrink = Depth / camera->orthographicSize + 1;
  Container->SetLocalPosition((Offset - object->LocalPosition()) / shrink);
  Container->SetLocalScale(Scale * Depth / shrink);
}

COMPONENT(FitCameraBackgroundBehaviour) { type.Saved(FIELDS(Camera)); }

void FitCameraBackgroundBehaviour::OnCreate() {
  spriteSize = object->GetComponent<SpriteRenderer>()->sprite->Size();
}

void FitCameraBackgroundBehaviour::OnBeforeDraw() {
  object->SetPosition(Camera->object->Position());
  // The view is twice orthographicSize high: size 5 and aspect 2 make it 20 by 10, so a 4 by 2
  // sprite is scaled by 5 both ways.
  object->SetLocalScale(Vec2{Camera->Aspect(), 1} * (2 * Camera->orthographicSize) / spriteSize);
}

COMPONENT(IgnoreCameraZoom) { type.Saved(FIELDS(CameraToConsider, SizeMultiplier)); }

void IgnoreCameraZoom::OnFirstFrame() {
  if (!CameraToConsider) CameraToConsider = Camera::Main();
}

void IgnoreCameraZoom::OnBeforeDraw() {
  object->SetLocalScale(Vec2(CameraToConsider->orthographicSize * SizeMultiplier));
}

}  // namespace game
