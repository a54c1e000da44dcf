#pragma once
// Points the hooks the run and the runner call (popups, the profile) at the subsystems that
// answer them, where those exist; the rest keep their stand-ins. Called once per launch.
namespace Harbix::Gildrun {

void ConnectGameServices();
// Analytics and attribution: the tracking manager and the attribution manager.
void ConnectTracking();
// Advertising: the ads manager and the ad event hub.
void ConnectAds();

}  // namespace Harbix::Gildrun
