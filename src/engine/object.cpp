/*
 * Keeps the display tree consistent and works out where its objects are drawn. Groups own their
 * children through shared pointers while each child points back with a plain parent pointer, so
 * insertion, detaching and removal change both sides together. Removal is final and spreads down
 * the subtree, whereas detaching alone lets an object move to another group. Drawing walks from
 * the root, blending the pose saved by rememberPose with the present one and multiplying
 * transforms and alpha on the way down.
 */
#include "engine/object.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics.hpp"
#include "engine/render.hpp"

namespace tam::engine {

namespace {

// Beyond these, a change between two frames is a jump, not a motion.
constexpr float jumpDistance = 120.0F;
constexpr float jumpRotation = 90.0F;

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

}  // namespace

Object::~Object() = default;

float Object::width() const
{
    return 0;
}
float Object::height() const
{
    return 0;
}
void Object::setWidth(float /*w*/) {}
void Object::setHeight(float /*h*/) {}

void Object::removeSelf()
{
    // A repeated call does nothing, so onRemoved is not run again from here.
    if (removed_) {
        return;
    }
    // Keep ourselves alive until the end of this call: the parent may hold
    // the last reference.
    auto keep = weak_from_this().lock();
    if (parent_ != nullptr) {
        parent_->detach(*this);
    }
    markRemoved();
}

void Object::markRemoved()
{
    // Set before onRemoved, so a handler that calls removeSelf on this object returns at once.
    removed_ = true;
    body_.reset();
    onRemoved();
}

Transform Object::contentTransform() const
{
    Transform t = localTransform();
    for (const Group* p = parent_; p != nullptr; p = p->parent_) {
        // The parent goes on the left because it applies last: a child at x = 5 in a group at x =
        // 10 with scale 2 lands at 20.
        t = p->localTransform() * t;
    }
    return t;
}

Bounds Object::contentBounds() const
{
    return contentTransform().map(localBounds());
}

bool Object::isShownInTree() const
{
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (!o->isVisible || o->alpha <= 0) {
            return false;
        }
    }
    return true;
}

void BodyDeleter::operator()(Body* body) const
{
    delete body;
}

void Object::setBody(BodyPtr body)
{
    body_ = std::move(body);
}
BodyPtr Object::releaseBody()
{
    return std::move(body_);
}

void Object::rememberPose()
{
    // The saved pose is where the next blend starts. Clearing snap_ lets drawing blend again after
    // a change of parent.
    prev_ = pose();
    snap_ = false;
}

Transform Object::drawTransform(float t, float& outAlpha) const
{
    const Pose now = pose();
    // Blending a scale from 1 to -1 would pass through 0 and draw the object squashed flat, so a
    // mirrored object switches at once.
    const bool flipped = (prev_.xScale < 0) != (now.xScale < 0) || (prev_.yScale < 0) != (now.yScale < 0);
    const bool jumped = std::hypot(now.x - prev_.x, now.y - prev_.y) > jumpDistance ||
                        std::abs(now.rotation - prev_.rotation) > jumpRotation;
    // With x going from 10 to 30, t = 0.25 draws at 15; from 0 to 200 is past the jump distance,
    // so it draws at 200 straight away.
    if (snap_ || flipped || jumped || t >= 1) {
        outAlpha = now.alpha;
        return localTransform();
    }
    outAlpha = lerp(prev_.alpha, now.alpha, t);
    return Transform::make(lerp(prev_.x, now.x, t), lerp(prev_.y, now.y, t), lerp(prev_.rotation, now.rotation, t),
                           lerp(prev_.xScale, now.xScale, t), lerp(prev_.yScale, now.yScale, t));
}

void Object::draw(Renderer& /*renderer*/, const Transform& /*parentToScreen*/, float /*parentAlpha*/, float /*t*/) const
{
}

// --- Group ---------------------------------------------------------------

Bounds Group::localBounds() const
{
    Bounds out;
    for (const auto& c : children_) {
        // In the group's own coordinates, before its transform. Hidden children count too, as
        // visibility is not tested.
        out.add(c->localTransform().map(c->localBounds()));
    }
    return out;
}

void Group::setWidth(float w)
{
    const float current = width();
    // With no width there is nothing to scale from, so the scale stays as it is rather than
    // dividing by zero.
    if (current > 0) {
        xScale = w / current;
    }
}

void Group::setHeight(float h)
{
    const float current = height();
    if (current > 0) {
        yScale = h / current;
    }
}

std::ptrdiff_t Group::indexOf(const Object& object) const
{
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &object) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

void Group::insert(const std::shared_ptr<Object>& object)
{
    insert(children_.size(), object);
}

void Group::insert(std::size_t index, const std::shared_ptr<Object>& object)
{
    // Removed objects cannot come back, and a removed group takes no children; both are ignored
    // silently.
    if (!object || object->removed_ || removed_ || object.get() == this) {
        return;
    }
    // A group cannot go inside its own subtree.
    for (const Group* p = this; p != nullptr; p = p->parent_) {
        if (p == object.get()) {
            return;
        }
    }
    // The neighbour is remembered by address because detaching from this same group shifts the
    // indexes. In A, B, C, inserting A at 2 notes C, and the result is B, A, C.
    const Object* below = index < children_.size() ? children_[index].get() : nullptr;
    if (below == object.get()) {
        return;
    }
    // A copy: `object` may be a reference into the children being changed.
    auto keep = object;  // NOLINT(performance-unnecessary-copy-initialization)
    if (object->parent_ != nullptr) {
        // The saved pose is in the old parent's coordinates, so blending from it would sweep the
        // object across the screen.
        if (object->parent_ != this) {
            object->snap_ = true;
        }
        object->parent_->detach(*object);
    }
    auto at = below == nullptr ? children_.end()
                               : std::find_if(children_.begin(), children_.end(),
                                              [below](const auto& c) { return c.get() == below; });
    children_.insert(at, keep);
    keep->parent_ = this;
}

void Group::detach(Object& object)
{
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &object; });
    if (it != children_.end()) {
        // Unlinked but not marked as removed, which is what lets insert use this for moving. The
        // link is cleared before the erase, which may destroy the object.
        object.parent_ = nullptr;
        children_.erase(it);
    }
}

void Group::onRemoved()
{
    // Children go with the group; take them out first so that removal
    // handlers see a consistent tree.
    auto children = std::move(children_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    children_.clear();
    for (auto& c : children) {
        c->parent_ = nullptr;
        // Runs onRemoved on the child, which repeats this for a nested group until the whole
        // subtree is marked.
        c->markRemoved();
    }
}

void Group::draw(Renderer& renderer, const Transform& parentToScreen, float parentAlpha, float t) const
{
    if (!isVisible) {
        return;
    }
    float a = 0;
    const Transform toScreen = parentToScreen * drawTransform(t, a);
    const float alphaHere = parentAlpha * a;
    // Nothing below can show once the product is zero, so the whole subtree is skipped.
    if (alphaHere <= 0) {
        return;
    }
    for (const auto& c : children_) {
        c->draw(renderer, toScreen, alphaHere, t);
    }
}

void forEachInTree(Object& root, const std::function<void(Object&)>& f)
{
    // Runs before the children are copied, so children that f adds to or takes from the root here
    // are respected.
    f(root);
    if (root.isGroup()) {
        // Copy: f may change the tree.
        const auto children = static_cast<Group&>(root).children();
        // The copy also keeps each child alive if f removes it, and a child detached during the
        // loop is still visited.
        for (const auto& c : children) {
            forEachInTree(*c, f);
        }
    }
}

}  // namespace tam::engine
