#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace platform {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Listeners are plain functions; adding one returns the handle that removes it.
// Adding or removing listeners while an event is being dispatched is safe: a listener
// removed during a dispatch is not called afterwards, one added during it waits for the
// next dispatch.
class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    virtual ListenerId addEventListener(const std::string& type, Listener listener);
    virtual bool removeEventListener(ListenerId id);
    void removeEventListenersOfType(const std::string& type);
    bool hasEventListener(const std::string& type) const;
    bool hasListener(ListenerId id) const;

    // Typed convenience: the listener only sees events of the given class.
    template <class E, class F>
    ListenerId on(const std::string& type, F&& fn) {
        return addEventListener(type, [f = std::forward<F>(fn)](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e)) f(*typed);
        });
    }

    // Dispatches to this object and, for bubbling events, to its ancestors.
    bool dispatchEvent(Event& event);

    // Calls one listener of this object, if it is still registered (used by the frame
    // broadcast, which keeps the global order of attachment).
    bool invokeListener(ListenerId id, Event& event);

protected:
    // The chain an event bubbles through after its target; display objects return their
    // ancestors, each kept alive for the length of the dispatch.
    virtual std::vector<std::shared_ptr<EventDispatcher>> bubbleChain();
    virtual void onListenerAdded(const std::string& type, ListenerId id);

private:
    void dispatchHere(Event& event);

    struct Entry {
        ListenerId id;
        std::string type;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners_;
};

// A process-wide counter, so that the order of attachment is known across objects.
ListenerId nextListenerId();

}  // namespace platform
