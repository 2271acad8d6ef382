/*
 * Default handlers that ignore their touches, so that a subclass overrides just the calls its
 * registration mode delivers.
 */
#include "engine/runtime/TouchHandler.h"

namespace ze {

// Returning false leaves the touch unclaimed, so it stays available to later handlers.
bool TouchHandler::onTouchBegan(Touch*, Event*) {
    return false;
}
void TouchHandler::onTouchMoved(Touch*, Event*) {}
void TouchHandler::onTouchEnded(Touch*, Event*) {}
void TouchHandler::onTouchCancelled(Touch*, Event*) {}
void TouchHandler::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void TouchHandler::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void TouchHandler::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void TouchHandler::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

} // namespace ze
