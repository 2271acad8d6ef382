#include "engine/actions/CallFunc.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace ze {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return makeAutoreleased<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn) {
    if (!fn) {
        log("CallFunc: empty function; nothing made");
        return false;
    }
    fn_ = std::move(fn);
    return true;
}

void CallFunc::update(float t) {
    (void)t;
    // Keep this action alive through the call, which may stop it.
    RefPtr<CallFunc> self(this);
    fn_();
}

} // namespace ze
