#pragma once

#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "game/notifications/notification_form.hpp"

namespace engine {
class Label;
}

namespace game {

// One banner on screen: three lines of text that close themselves after the show time.
class NotificationObject : public engine::ComponentOf<NotificationObject> {
 public:
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field added
  // here is copied with the rest. The close timer stays outside.
  struct Settings {
    engine::Label* systemNameText = nullptr;
    engine::Label* subSystemNameText = nullptr;
    engine::Label* contentText = nullptr;
  };
  Settings settings;

  NotificationObject() = default;
  // The settings, not the close timer or whether the banner closed.
  NotificationObject(const NotificationObject& other)
      : engine::ComponentOf<NotificationObject>(other), settings(other.settings) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Fills the texts (a messenger or blog body stays on one line) and closes the banner after
  // `showTime` seconds of game time.
  void SetNotificationData(const NotificationForm& notificationData, float showTime);
  // Asks for the next banner and removes this one.
  void CloseNotification();
  // Removes this one without asking for the next (the queue is being cleared).
  void Withdraw();
  // Once the banner is laid out: a one-line body wider than its line ends in "…" instead of
  // running past the edge.
  void FitOneLineBody();
  bool IsClosed() const { return closed; }

 private:
  static engine::Routine CloseAfter(NotificationObject* self, float showTime);

  engine::RoutineHandle closeTimer;
  bool closed = false;
};

}  // namespace game
