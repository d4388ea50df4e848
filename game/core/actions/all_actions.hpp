#pragma once

// Every record of the event bus.
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/presentation_actions.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/actions/story_log_actions.hpp"
#include "game/core/actions/timer_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
