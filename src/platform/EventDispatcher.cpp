/*
 * Keeps listeners in order of attachment and delivers events to them, first on the target and then
 * on the nodes that bubbleChain() supplies. An entry's id is its identity: removal by handle, the
 * re-check during a dispatch and invokeListener() all search for it. A dispatch sets target_ once,
 * while currentTarget_ follows the node whose listeners are running.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>

namespace platform {

// The first id handed out is 1, and later ones are larger whichever object asks.
ListenerId nextListenerId() {
    static ListenerId counter = 0;
    return ++counter;
}

EventDispatcher::~EventDispatcher() = default;

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    ListenerId id = nextListenerId();
    listeners_.push_back({id, type, std::make_shared<Listener>(std::move(listener))});
    // The hook runs after the entry is stored, so an override already finds the listener through
    // hasListener(id).
    onListenerAdded(type, id);
    return id;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

void EventDispatcher::removeEventListenersOfType(const std::string& type) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::hasListener(ListenerId id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == id; });
}

void EventDispatcher::onListenerAdded(const std::string&, ListenerId) {}

// Without an override a bubbling event ends at its target.
std::vector<std::shared_ptr<EventDispatcher>> EventDispatcher::bubbleChain() { return {}; }

void EventDispatcher::dispatchHere(Event& event) {
    event.currentTarget_ = this;
    // Snapshot the matching listeners; each is re-checked before it runs, so that one
    // removed by an earlier listener of this dispatch is skipped.
    std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> snapshot;
    for (const Entry& e : listeners_)
        if (e.type == event.type()) snapshot.emplace_back(e.id, e.fn);
    // The snapshot shares ownership of each callable, so a listener may remove itself while it
    // runs, and listeners_ may reallocate without upsetting this loop.
    for (auto& [id, fn] : snapshot) {
        if (!hasListener(id)) continue;
        (*fn)(event);
        if (event.propagationStopped()) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // The chain is taken before any listener runs: removing the target from the tree
    // during the dispatch does not cut the dispatch short.
    std::vector<std::shared_ptr<EventDispatcher>> chain;
    if (event.bubbles()) chain = bubbleChain();
    dispatchHere(event);
    for (auto& node : chain) {
        if (event.propagationStopped()) break;
        node->dispatchHere(event);
    }
    event.currentTarget_ = nullptr;
    return true;
}

bool EventDispatcher::invokeListener(ListenerId id, Event& event) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) return false;
    // Holds the callable through the call: if it removes its own entry, `it` no longer points at
    // anything valid.
    auto fn = it->fn;
    event.target_ = this;
    event.currentTarget_ = this;
    (*fn)(event);
    return true;
}

}  // namespace platform
