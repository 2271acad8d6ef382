#include "engine/actions/CallFuncN.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ze {

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return makeAutoreleased<CallFuncN>(std::move(fn));
}

bool CallFuncN::init(std::function<void(Node*)> fn) {
    if (!fn) {
        log("CallFuncN: empty function; nothing made");
        return false;
    }
    fn_ = std::move(fn);
    return true;
}

void CallFuncN::update(float t) {
    (void)t;
    // The call may stop this action or remove the node from the graph: both
    // stay alive until it returns.
    RefPtr<CallFuncN> self(this);
    RefPtr<Node> node(target_);
    fn_(node.get());
}

} // namespace ze
