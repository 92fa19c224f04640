/*
 * Implements what display tree nodes share: placement, change tracking, bounds, hit tests and the
 * frame broadcast. Setters store a value and raise renderVersion_ up the parent chain, which is
 * how caches learn that a picture is stale. Coordinates go through transformMatrix, chained over
 * the ancestors by concatenatedMatrix; bounds and point tests build on the two. Two process-wide
 * lists, the live objects and the ENTER_FRAME listeners, sit beside the tree, so the broadcast
 * also reaches objects that have no parent.
 */
#include "platform/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "platform/DisplayObjectContainer.h"
#include "platform/Stage.h"

namespace platform {

namespace {

// Every live display object, so that the frame broadcast never calls into a dead one.
std::unordered_set<const DisplayObject*>& liveObjects() {
    static std::unordered_set<const DisplayObject*> set;
    return set;
}

struct FrameListener {
    DisplayObject* object;
    ListenerId id;
};

// ENTER_FRAME listeners of all objects, in the order they were attached.
std::vector<FrameListener>& frameListeners() {
    static std::vector<FrameListener> list;
    return list;
}

// A shared_ptr that keeps the object alive when it is owned by one, and merely points at it
// otherwise (an object still under construction).
std::shared_ptr<EventDispatcher> keepAlive(DisplayObject* o) {
    if (auto sp = o->weak_from_this().lock()) return sp;
    // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing, so
    // the caller must not keep it past the object's life.
    return std::shared_ptr<EventDispatcher>(std::shared_ptr<void>(), o);
}

// Brings an angle into (-180, 180]: 270 becomes -90, -180 becomes 180, and NaN or infinity becomes
// 0.
double normaliseDegrees(double d) {
    if (!std::isfinite(d)) return 0;
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Unites the boxes of the own content and, recursively, the children, each mapped by toSpace.
// Invisible children count too.
Rectangle deepBounds(const DisplayObject& o, const Matrix& toSpace) {
    Rectangle r;
    if (auto& sr = o.scrollRect()) {
        // A scrollRect fixes the box to its own size at the origin, whatever the content or
        // children measure; its x and y select what is shown, not where.
        return toSpace.transformRect({0, 0, sr->width, sr->height});
    }
    Rectangle own = o.contentBounds();
    if (!own.isEmpty()) r = toSpace.transformRect(own);
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (auto& child : c->children()) r = r.unite(deepBounds(*child, toSpace * child->transformMatrix()));
    }
    return r;
}

}  // namespace

// Registration happens in the base constructor, so a subclass constructor can already attach
// ENTER_FRAME listeners to a live object.
DisplayObject::DisplayObject() { liveObjects().insert(this); }

DisplayObject::~DisplayObject() { liveObjects().erase(this); }

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // The topmost ancestor counts only if it is a Stage; for a detached tree the cast gives null.
    return const_cast<Stage*>(dynamic_cast<const Stage*>(o));
}

std::string DisplayObject::path() const {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o && !dynamic_cast<const Stage*>(o); o = o->parent_) chain.push_back(o);
    std::string p;
    // The chain was collected from the object upwards, so it is read backwards. Unnamed links
    // leave no empty segment: "a", "", "c" gives "a/c".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->name_.empty()) continue;
        if (!p.empty()) p += '/';
        p += (*it)->name_;
    }
    return p;
}

// Starts at the parent because the object's own picture is unchanged by a move, scale, alpha or
// visibility change; only the pictures containing it are stale. Its own renderVersion_ stays, so a
// cache of it can be reused.
void DisplayObject::transformChanged() {
    if (parent_) parent_->markDirty();
}

void DisplayObject::setX(double v) {
    if (v == x_) return;
    x_ = v;
    transformChanged();
}
void DisplayObject::setY(double v) {
    if (v == y_) return;
    y_ = v;
    transformChanged();
}
void DisplayObject::setPosition(double px, double py) {
    if (px == x_ && py == y_) return;
    x_ = px;
    y_ = py;
    transformChanged();
}
void DisplayObject::setScaleX(double v) {
    if (v == scaleX_) return;
    scaleX_ = v;
    transformChanged();
}
void DisplayObject::setScaleY(double v) {
    if (v == scaleY_) return;
    scaleY_ = v;
    transformChanged();
}
void DisplayObject::setRotation(double degrees) {
    // Normalised before the comparison, so setting 270 on an object already at -90 changes
    // nothing.
    double r = normaliseDegrees(degrees);
    if (r == rotation_) return;
    rotation_ = r;
    transformChanged();
}
void DisplayObject::setAlpha(double v) {
    if (v == alpha_) return;
    alpha_ = v;
    transformChanged();
}
void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    transformChanged();
}
void DisplayObject::setColorTransform(const ColorTransform& ct) {
    if (ct == colorTransform_) return;
    colorTransform_ = ct;
    // Unlike alpha, the colour transform is handed to drawContent, so the object's own version
    // must grow as well.
    markDirty();
}
void DisplayObject::setCacheAsBitmap(bool v) {
    if (v == cacheAsBitmap_) return;
    cacheAsBitmap_ = v;
    markDirty();
}
void DisplayObject::setScrollRect(std::optional<Rectangle> r) {
    scrollRect_ = r;
    markDirty();
}

void DisplayObject::setScreenClip(std::optional<Rectangle> r) {
    screenClip_ = r;
    markDirty();
}

void DisplayObject::contentChanged() {
    ++contentVersion_;
    markDirty();
}

void DisplayObject::markDirty() {
    // Every ancestor's version grows too, since its subtree includes this object.
    for (DisplayObject* o = this; o; o = o->parent_) ++o->renderVersion_;
}

// The rightmost factor acts first: a point is scaled, then rotated, then moved into the parent's
// space.
Matrix DisplayObject::transformMatrix() const {
    Matrix m = Matrix::translation(x_, y_);
    if (rotation_ != 0) m = m * Matrix::rotation(rotation_ * std::numbers::pi / 180.0);
    if (scaleX_ != 1 || scaleY_ != 1) m = m * Matrix::scaling(scaleX_, scaleY_);
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = transformMatrix();
    // Shifts the content so that the scrollRect's corner lands on the object's origin: with x =
    // 100, content at 120 appears at 20.
    if (scrollRect_) m = m * Matrix::translation(-scrollRect_->x, -scrollRect_->y);
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        Matrix pm = p->transformMatrix();
        if (p->scrollRect_) pm = pm * Matrix::translation(-p->scrollRect_->x, -p->scrollRect_->y);
        m = pm * m;
    }
    return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = colorTransform_;
    for (const DisplayObject* p = parent_; p; p = p->parent_) ct = p->colorTransform_.concat(ct);
    return ct;
}

// Alphas multiply up the chain, so 0.5 inside 0.5 gives 0.25; the colour transforms are not
// included.
double DisplayObject::concatenatedAlpha() const {
    double a = alpha_;
    for (const DisplayObject* p = parent_; p; p = p->parent_) a *= p->alpha_;
    return a;
}

bool DisplayObject::isEffectivelyVisible() const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->visible_) return false;
    return true;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }

Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace;  // identity: own space
    if (space && space != this) {
        // Uses transformMatrix without the own scroll shift, because deepBounds already places a
        // scrollRect at the origin. The path goes up to the root and back down through the inverse
        // of the target's matrix.
        Matrix frame = transformMatrix();
        if (parent_) frame = parent_->concatenatedMatrix() * frame;
        toSpace = space->concatenatedMatrix().inverted() * frame;
    }
    return deepBounds(*this, toSpace);
}

// Measured in the parent's space, so the object's own scale and rotation count.
double DisplayObject::width() const { return deepBounds(*this, transformMatrix()).width; }

double DisplayObject::height() const { return deepBounds(*this, transformMatrix()).height; }

void DisplayObject::setWidth(double w) {
    Rectangle local = getBounds(this);
    if (local.width <= 0) return;
    // Scales from the unscaled width and keeps the sign, so a mirrored object stays mirrored: 50
    // wide, set to 100, gives 2 or -2. With no width there is nothing to divide by, and the call
    // does nothing.
    setScaleX(w / local.width * (scaleX_ < 0 ? -1 : 1));
}

void DisplayObject::setHeight(double h) {
    Rectangle local = getBounds(this);
    if (local.height <= 0) return;
    setScaleY(h / local.height * (scaleY_ < 0 ? -1 : 1));
}

bool DisplayObject::hitTestContent(double lx, double ly) const { return contentBounds().contains(lx, ly); }

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(stage()).contains(stageX, stageY);
    Point local = globalToLocal({stageX, stageY});
    if (scrollRect_) {
        // The local point is in content coordinates, so the scroll offset is taken off before
        // testing against the visible window. This comes before the content and children tests, so
        // it cuts both.
        Point unscrolled{local.x - scrollRect_->x, local.y - scrollRect_->y};
        if (!Rectangle{0, 0, scrollRect_->width, scrollRect_->height}.contains(unscrolled.x, unscrolled.y))
            return false;
    }
    if (hasContent() && hitTestContent(local.x, local.y)) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this)) {
        for (auto& child : c->children())
            if (child->visible() && child->hitTestPoint(stageX, stageY, true)) return true;
    }
    return false;
}

// An unknown name returns false and leaves v untouched.
bool DisplayObject::tweenGet(std::string_view p, double& v) const {
    if (p == "x") v = x_;
    else if (p == "y") v = y_;
    else if (p == "scaleX") v = scaleX_;
    else if (p == "scaleY") v = scaleY_;
    else if (p == "rotation") v = rotation_;
    else if (p == "alpha") v = alpha_;
    else return false;
    return true;
}

// Goes through the setters, so tweened values mark the tree dirty and a rotation is normalised:
// 190 reads back as -170.
bool DisplayObject::tweenSet(std::string_view p, double v) {
    if (p == "x") setX(v);
    else if (p == "y") setY(v);
    else if (p == "scaleX") setScaleX(v);
    else if (p == "scaleY") setScaleY(v);
    else if (p == "rotation") setRotation(v);
    else if (p == "alpha") setAlpha(v);
    else return false;
    return true;
}

ListenerId DisplayObject::addEventListener(const std::string& type, Listener listener) {
    ListenerId id = EventDispatcher::addEventListener(type, std::move(listener));
    // Keeps only the object and id; the entry is dropped at a later broadcast, once the listener
    // or the object is gone.
    if (type == Event::ENTER_FRAME) frameListeners().push_back({this, id});
    return id;
}

void DisplayObject::broadcastEnterFrame() {
    auto& all = frameListeners();
    std::erase_if(all, [](const FrameListener& f) {
        // Liveness must be tested first: the pointer may dangle, and hasListener would dereference
        // it.
        return !liveObjects().contains(f.object) || !f.object->hasListener(f.id);
    });
    // Listeners attached during the broadcast wait for the next frame.
    std::vector<FrameListener> snapshot = all;
    for (const FrameListener& f : snapshot) {
        // Checked again because an earlier listener in this same pass may have destroyed the
        // object.
        if (!liveObjects().contains(f.object)) continue;
        // Holds a shared object until its listener returns, even if the listener drops the last
        // other reference.
        auto hold = keepAlive(f.object);
        Event e(Event::ENTER_FRAME);
        f.object->invokeListener(f.id, e);
    }
}

// Ancestors from the nearest parent to the root, held so that a handler removing one from the tree
// does not destroy it mid-dispatch.
std::vector<std::shared_ptr<EventDispatcher>> DisplayObject::bubbleChain() {
    std::vector<std::shared_ptr<EventDispatcher>> chain;
    for (DisplayObject* p = parent_; p; p = p->parent_) chain.push_back(keepAlive(p));
    return chain;
}

}  // namespace platform
