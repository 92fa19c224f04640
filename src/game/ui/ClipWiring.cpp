/*
 * Resolves slash-separated child paths and polls a clip until the awaited parts are there. The
 * await calls append entries to one list, and `check`, driven by the clip's frame event, walks
 * that list and latches each entry as it is met. When no entry is left open, it marks the wiring
 * done, detaches the listener and runs the finishing steps, in that order. The clip is held
 * weakly, so waiting does not keep it alive.
 */
#include "game/ui/ClipWiring.h"

#include "platform/DisplayObjectContainer.h"

namespace vlork {

platform::DisplayObjectPtr findChild(const platform::DisplayObject& root, std::string_view path) {
    const platform::DisplayObject* at = &root;
    platform::DisplayObjectPtr found;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // "levelNumMC/levelNumTF" splits into "levelNumMC" and the rest; the second pass finds no
        // slash and empties the path, which ends the loop. "a/" therefore means the same as "a",
        // while "/a" and "a//b" yield an empty part and so null, as does an empty path.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(at);
        if (!container || part.empty()) return nullptr;
        found = container->getChildByName(part);
        if (!found) found = container->findDescendant(part);
        if (!found) return nullptr;
        at = found.get();
    }
    return found;
}

ClipWiring::ClipWiring(const platform::DisplayObjectPtr& clip) : clip_(clip) {
    if (!clip) return;
    // The handler captures `this`, so the destructor has to detach it. With a null clip there is
    // no handler, and `check` returns early without ever finishing.
    listener_ = clip->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { check(); });
}

ClipWiring::~ClipWiring() { detach(); }

void ClipWiring::detach() {
    if (!listener_) return;
    if (auto clip = clip_.lock()) clip->removeEventListener(listener_);
    listener_ = 0;
}

ClipWiring& ClipWiring::await(std::string path, WireOne wire) {
    WireMany many;
    // An empty `wire` must stay an empty `WireMany`, or `check` would call through to nothing.
    // `front()` is valid because the entry has one path and is wired only with that child found.
    if (wire) many = [wire = std::move(wire)](const std::vector<platform::DisplayObjectPtr>& c) { wire(c.front()); };
    awaited_.push_back({{std::move(path)}, std::move(many), {}});
    return *this;
}

ClipWiring& ClipWiring::awaitAll(std::vector<std::string> paths, WireMany wire) {
    awaited_.push_back({std::move(paths), std::move(wire), {}});
    return *this;
}

ClipWiring& ClipWiring::awaitCondition(std::function<bool()> ready) {
    awaited_.push_back({{}, {}, std::move(ready)});
    return *this;
}

ClipWiring& ClipWiring::whileWaiting(std::function<void()> step) {
    whileWaiting_ = std::move(step);
    return *this;
}

ClipWiring& ClipWiring::finish(std::function<void()> steps) {
    finish_ = std::move(steps);
    return *this;
}

void ClipWiring::check() {
    auto clip = clip_.lock();
    if (done_ || !clip) return;
    bool all = true;
    // Indexing and rereading the size allow a wire callback to add entries: the vector may
    // reallocate, and the additions are looked at in the same pass.
    for (std::size_t i = 0; i < awaited_.size(); ++i) {
        if (awaited_[i].found) continue;
        if (awaited_[i].condition) {
            awaited_[i].found = awaited_[i].condition();
            all = all && awaited_[i].found;
            continue;
        }
        std::vector<platform::DisplayObjectPtr> children;
        for (const std::string& path : awaited_[i].paths) {
            auto child = findChild(*clip, path);
            if (!child) break;
            children.push_back(std::move(child));
        }
        // A partial group is dropped and searched again at the next check; later entries still get
        // their turn now.
        if (children.size() < awaited_[i].paths.size()) {
            all = false;
            continue;
        }
        // Latched before the call, so a nested `check` does not wire the entry twice. The callback
        // is copied out because it may grow `awaited_` while it runs.
        awaited_[i].found = true;
        if (auto wire = awaited_[i].wire) wire(children);
    }
    if (!all) {
        if (whileWaiting_) whileWaiting_();
        return;
    }
    // Set before the steps run, so a `check` made from within them returns at once.
    done_ = true;
    detach();
    if (auto steps = std::move(finish_)) steps();
}

}  // namespace vlork
