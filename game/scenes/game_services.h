#pragma once
// Points the hooks the run and the runner call (popups, the profile) at the subsystems that
// answer them, where those exist; the rest keep their stand-ins. Called once per launch.
namespace Harbix::Gildrun {

// The one place the game's outside services are wired: the real implementation of every port
// (analytics, ads, device, localisation, review, scene loading), the deep-link manager and the
// debug tool. Called at start-up; a process restart goes back to the stand-ins until it is
// called again.
void ConnectGameServices();

}  // namespace Harbix::Gildrun
