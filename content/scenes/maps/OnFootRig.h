#pragma once
// What a map adds for the character on foot and its way into the vehicles: the walking parts of
// "MainMale_Free" (path agent, capsule, rigid body, walking motor, stick input, rider animation,
// the vehicle entry controller and the hand the door follows), the on-foot camera rig following
// it, the on-foot controls with "EnterExitFree" and the driving controls with "EnterExitCar", the
// options button "Options" and its panel "Options_Panel", and the part collectors and flip
// recovery that every player car gets when it is built. The shared map objects ("MainMale_Free",
// "MultipurposeCameraRig", "ChaseCamera", "Canvas") must exist when it is called.
namespace maps {

void BuildOnFootRig();

}  // namespace maps
