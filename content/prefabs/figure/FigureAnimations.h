#pragma once
// The figure's clips and animator controllers, registered as named assets:
// clips "Idle", "Walk", "Run", "Air", "Driving", "Riding", "Riding Upright", "Entering Car",
// "Exit Car", "Enter Bike", "Exit Bike" (Resources::Load<AnimationClip>(name), so the car entry
// can add its events to the shared clip), and controllers "ThirdPersonAnimatorController" (on
// foot: "Blend" 0 idle .. 1 run, "IsGrounded", the vehicle entry and exit states),
// "MainMaleDriver" (seated at the wheel), "MotorbikeController" (leaning over a sport bike) and
// "MotorbikeController2" (upright on a cruiser).
namespace tv {

// Registers the assets once per program (later calls do nothing).
void RegisterFigureAnimations();

}  // namespace tv
