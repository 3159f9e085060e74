#pragma once

#include "core/prelude.h"

namespace game {

class CarBehaviour;
class EBikeBehaviour;
class Joystick;
class PhysicalBehaviour;

/// Lets the player drive a car with the on-screen buttons: "Control" takes it over, and the next press of it
/// or the next change of selection lets it go.
class ControlableVehicle : public Component {
 public:
  Ref<PhysicalBehaviour> phys;
  Ref<CarBehaviour> carBehaviour;
  bool controlling = false;
  Ref<game::Joystick> joystick;
  /// The throttle that the car had before it was taken over.
  float speed = 0;

  void OnFirstFrame() override;
  void Control(bool on);
  void ShowController();

 protected:
  virtual void FindParts();
  /// Takes the vehicle over: the camera follows it and the panel shows.
  void BeginControl();
  /// The throttle of button 0 and button 1 while held.
  virtual void Drive(float throttle);
  /// Starts what drives the vehicle afresh at a standstill, so that from now on the buttons give its
  /// throttle.
  virtual void HandOverDrive();
  /// Switches off what drives the vehicle, with its sound, and gives back its throttle.
  virtual void EndControl();
  /// Takes `speed` from what drives it.
  virtual void TakeSpeed();

 private:
  void ToggleCameraFollowing() const;
};

/// The same for an electric bike, whose buttons turn its wheel's motor directly.
class ControlableBike : public ControlableVehicle {
 public:
  Ref<EBikeBehaviour> bike;

 protected:
  void FindParts() override;
  void HandOverDrive() override;
  void Drive(float throttle) override;
  void EndControl() override;
  void TakeSpeed() override;
};

}  // namespace game
