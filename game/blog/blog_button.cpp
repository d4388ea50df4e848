/*
 * Sends a tap to the writing panel and hides the blog marker path while the story is in blog mode;
 * in other modes the base class handles the tap.
 */
#include "game/blog/blog_button.hpp"

#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"

namespace game {

void BlogButton::ClickOnOpenPanelByTypeButton() {
  if (ChapterSystem::CurrentStoryMode() != StoryMode::Blog) {
    OpenPanelByTypeButton::ClickOnOpenPanelByTypeButton();
    return;
  }
  PublisherSubscriber::Publish(ShowPanelAction{UIPanelType::PublicationWritePanel});
  PublisherSubscriber::Publish(HideMarkerPathAction{SystemsTag::Blog});
}

}  // namespace game
