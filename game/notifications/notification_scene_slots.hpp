#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class MarkerSystemBehaviour;
class NotificationSystemBehaviour;

// Builds the banner manager under `managers`, with the banners' area as the last child of the
// scene's UI root (so banners draw over every panel, across the top of the screen, clear of
// the speech box) and the banner template under "Templates".
NotificationSystemBehaviour& BuildNotificationManager(engine::Scene& scene, engine::Node& managers);

// Builds the marker system under `managers` with two paths: the chats (marks on the HUD's
// phone button and the phone's messenger button) and the blog (the phone button and the
// phone's blog button). A button the scene lacks is left out of its path with one error line.
MarkerSystemBehaviour& BuildMarkerSystem(engine::Scene& scene, engine::Node& managers);

// Registers both in the main scene's manager slots and the banners' save participant.
void RegisterNotificationSceneSlots();

}  // namespace game
