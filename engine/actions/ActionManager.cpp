/*
 * Keeps one element per target, holding that target's actions in slots, and steps them once per
 * frame. Adding an action retains it, binds it to its node and lists it; removal empties the slot,
 * stops the action and releases it. Since a step can call back into the manager, removal only
 * marks elements and slots, and collectGarbage() erases them once the update loop is over. A hash
 * or tree lookup by target serves every call that names a node.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ze {

ActionManager::~ActionManager() {
    removeAllActions();
    for (Element* e : elements_)
        delete e;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    // A dead element stays in the map until collection but counts as absent, so an action added
    // meanwhile gets a new element.
    if (it == byTarget_.end() || it->second->dead)
        return nullptr;
    return it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target; ignored");
        return;
    }
    if (action->getTarget()) {
        log("ActionManager: the action is already running; ignored");
        return;
    }
    Element* e = find(target);
    if (!e) {
        // `paused` matters only here: a target that already has an element keeps its current
        // state.
        e = new Element{target, {}, 0, paused, false};
        elements_.push_back(e);
        // Overwrites the entry of a dead element for the same target, if one is still waiting for
        // collection.
        byTarget_[target] = e;
    }
    action->retain();
    // A slot added during update() is marked fresh, so the running loop passes over it even though
    // it reaches the end of the list.
    e->actions.push_back({action, updating_});
    fresh_ = fresh_ || updating_;
    ++e->live;
    // Comes last, when the action is retained, listed and counted.
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& e, std::size_t index) {
    Action* a = e.actions[index].action;
    // Null the slot first: stop() must never see the action as running.
    e.actions[index].action = nullptr;
    garbage_ = true;
    // Marked dead before stop() runs, so an action added from there starts a new element.
    if (--e.live == 0)
        e.dead = true;
    a->stop();
    // Gives back the reference taken in addAction(); the action may be freed here.
    a->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    // An action that is not running has a null target, which addAction() never lets in, so nothing
    // is found.
    Element* e = find(action->getTarget());
    if (!e)
        return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i].action == action) {
            removeAt(*e, i);
            break;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e)
        return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i].action;
        if (a && a->getTag() == tag) {
            removeAt(*e, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e)
        return;
    // Walks by index, since stop() may add slots and move the storage.
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i].action)
            removeAt(*e, i);
}

void ActionManager::removeAllActions() {
    for (std::size_t k = 0; k < elements_.size(); ++k) {
        Element* e = elements_[k];
        for (std::size_t i = 0; !e->dead && i < e->actions.size(); ++i)
            if (e->actions[i].action)
                removeAt(*e, i);
    }
    // During update() the loop still walks these elements, so its own collection at the end does
    // the work.
    if (!updating_)
        collectGarbage();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* e = find(target))
        for (const Slot& s : e->actions)
            if (s.action && s.action->getTag() == tag)
                return s.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target))
        e->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets that get their first action during this loop are appended and
    // wait for the next frame, like new actions of known targets ("fresh").
    const std::size_t count = elements_.size();
    for (std::size_t k = 0; k < count; ++k) {
        Element* e = elements_[k];
        if (e->dead || e->paused)
            continue;
        // The node survives its own actions even if they remove it.
        RefPtr<Node> keep(e->target);
        for (std::size_t i = 0; i < e->actions.size(); ++i) {
            Action* a = e->actions[i].action;
            if (!a || e->actions[i].fresh)
                continue;
            // Holds the action through its own step, which may remove it and drop the manager's
            // reference.
            a->retain();
            a->step(dt);
            // The slot is null if the step already removed the action; the comparison prevents a
            // second removal.
            if (a->isDone() && e->actions[i].action == a)
                removeAt(*e, i);
            a->release();
            // A step may remove the node without cleanup (it pauses) or
            // stop everything it runs.
            if (e->dead || e->paused)
                break;
        }
    }
    updating_ = false;
    collectGarbage();
}

void ActionManager::collectGarbage() {
    // Only here do elements and slots disappear, so that removals from inside
    // a step never shift what the update loop is walking.
    if (fresh_) {
        for (Element* e : elements_)
            for (Slot& s : e->actions)
                s.fresh = false;
        fresh_ = false;
    }
    if (!garbage_)
        return;
    garbage_ = false;
    std::size_t out = 0;
    for (Element* e : elements_) {
        if (e->dead) {
            auto it = byTarget_.find(e->target);
            // The entry may already belong to a newer element of the same target, which must stay
            // reachable.
            if (it != byTarget_.end() && it->second == e)
                byTarget_.erase(it);
            delete e;
            continue;
        }
        std::erase_if(e->actions, [](const Slot& s) { return s.action == nullptr; });
        // Closes the gaps in order: with A, dead B and C, C moves to index 1 and the list shrinks
        // to 2.
        elements_[out++] = e;
    }
    elements_.resize(out);
}

} // namespace ze
