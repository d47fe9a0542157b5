/*
 * Holds a body's settings in Impl and mirrors them into a Box2D body while one exists. Setters
 * check the value, store it and pass it on if there is a body, so settings made without one are
 * not lost: join builds the body from them, and leave saves the velocity and destroys it. Moves
 * and forces are only recorded here, not applied. A refused value logs a warning and leaves the
 * old one in place.
 */
#include "engine/physics/Body.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BodyImpl.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Shortens the six decimals of std::to_string: 1.500000 becomes 1.5 and 2.000000 becomes 2.
// Stripping stops at the decimal point, so 100 keeps its zeros. Values too small for six decimals
// read as 0.
std::string describe(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string describe(Vec2 v) {
    std::string s = "(";
    s += describe(v.x);
    s += ", ";
    s += describe(v.y);
    s += ")";
    return s;
}

b2BodyType toBox2D(BodyKind kind) {
    switch (kind) {
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Static:
            return b2_staticBody;
        case BodyKind::Dynamic:
            break;
    }
    // Dynamic leaves the switch to end up here, so a value outside the enumeration also gives a
    // dynamic body instead of no return value.
    return b2_dynamicBody;
}

}  // namespace

// Expects that no Box2D body exists yet, since the pointer is overwritten. Box2D does not allow
// bodies to be created or destroyed during a step, so neither join nor leave may run inside one.
void Body::Impl::join(b2World& world, Vec2 position) {
    b2BodyDef def;
    def.type = toBox2D(kind);
    def.position.Set(position.x, position.y);
    def.linearVelocity.Set(velocity.x, velocity.y);
    def.linearDamping = drag;
    def.gravityScale = gravityScale;
    def.fixedRotation = true;
    // Trigger areas are tested from positions, not contacts, so a resting body must keep
    // answering changes of the tiles under it: it never sleeps.
    def.allowSleep = false;
    body = world.CreateBody(&def);
    // Needs body to be set already, as rebuildFixture does nothing without it.
    rebuildFixture();
}

// The velocity is copied out first, so that velocity() still answers and a later join carries on
// with it. A second call finds no body and does nothing.
void Body::Impl::leave(b2World& world) {
    if (!body) return;
    const b2Vec2 v = body->GetLinearVelocity();
    velocity = {v.x, v.y};
    world.DestroyBody(body);
    body = nullptr;
    // Box2D destroys the fixtures along with their body, so the pointer only has to be forgotten.
    fixture = nullptr;
}

void Body::Impl::rebuildFixture() {
    if (!body) return;
    if (fixture) body->DestroyFixture(fixture);
    // Both shapes are declared outside the branches because def keeps a pointer to one of them
    // until CreateFixture copies it.
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (shape == BodyShape::Circle) {
        circle.m_radius = radius;
        def.shape = &circle;
    } else {
        // SetAsBox takes half extents: a box of 2 by 1 is passed as 1 and 0.5.
        box.SetAsBox(size.x / 2, size.y / 2);
        def.shape = &box;
    }
    def.density = 1;
    def.friction = 0;  // sliding along walls should not brake the avatar
    fixture = body->CreateFixture(&def);
    // Box2D works out the mass from density and area when a fixture is added, about 3.14 for a
    // circle of radius 1. The configured mass has to be set again afterwards.
    applyMass();
}

// Only dynamic bodies have a mass in Box2D; for the other kinds the value waits in Impl. The
// centre stays at the body's origin, and the inertia can be 0 because rotation is fixed.
void Body::Impl::applyMass() {
    if (!body || kind != BodyKind::Dynamic) return;
    b2MassData data;
    data.mass = mass;
    data.center.SetZero();
    data.I = 0;
    body->SetMassData(&data);
}

Body::Body() : impl_(std::make_unique<Impl>()) {}

Body::~Body() {
    if (impl_->world) impl_->world->removeBody(*this);
}

// The world is found through the scene, so registering happens here and not in the constructor.
void Body::awake() { scene().service<PhysicsWorld>().addBody(*this); }

void Body::onDestroy() {
    if (impl_->world) impl_->world->removeBody(*this);
}

BodyShape Body::shape() const { return impl_->shape; }
float Body::radius() const { return impl_->radius; }
Vec2 Body::boxSize() const { return impl_->size; }

void Body::setCircle(float radius) {
    // The finite check is needed beside the comparison: NaN <= 0 is false, so NaN would otherwise
    // pass.
    if (!std::isfinite(radius) || radius <= 0) {
        Log::warning("Body on \"" + object().name() + "\": refused circle radius " + describe(radius));
        return;
    }
    impl_->shape = BodyShape::Circle;
    impl_->radius = radius;
    impl_->rebuildFixture();
}

void Body::setBox(Vec2 size) {
    if (!isFinite(size) || size.x <= 0 || size.y <= 0) {
        Log::warning("Body on \"" + object().name() + "\": refused box size " + describe(size));
        return;
    }
    impl_->shape = BodyShape::Box;
    impl_->size = size;
    impl_->rebuildFixture();
}

BodyKind Body::kind() const { return impl_->kind; }

void Body::setKind(BodyKind kind) {
    impl_->kind = kind;
    if (impl_->body) {
        impl_->body->SetType(toBox2D(kind));
        // SetType makes Box2D recompute the mass from the fixtures, so the configured one is
        // restored.
        impl_->applyMass();
    }
}

Vec2 Body::position() const { return object().position().xy(); }

void Body::movePosition(Vec2 target) {
    if (!isFinite(target)) {
        Log::warning("Body on \"" + object().name() + "\": refused move to " + describe(target));
        return;
    }
    impl_->hasMove = true;
    // A later target replaces an earlier one, unlike forces, which add up: (1, 0) and then (0, 2)
    // leave a pending force of (1, 2).
    impl_->move = target;
}

void Body::addForce(Vec2 force) {
    if (!isFinite(force)) {
        Log::warning("Body on \"" + object().name() + "\": refused force " + describe(force));
        return;
    }
    impl_->pendingForce = impl_->pendingForce + force;
}

// While a body exists Box2D's value is the current one, since collisions, drag and gravity change
// it there; the stored copy may be older.
Vec2 Body::velocity() const {
    if (!impl_->body) return impl_->velocity;
    const b2Vec2 v = impl_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Body::setVelocity(Vec2 velocity) {
    if (!isFinite(velocity)) {
        Log::warning("Body on \"" + object().name() + "\": refused velocity " + describe(velocity));
        return;
    }
    impl_->velocity = velocity;
    if (impl_->body) impl_->body->SetLinearVelocity({velocity.x, velocity.y});
}

float Body::linearDrag() const { return impl_->drag; }

void Body::setLinearDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::warning("Body on \"" + object().name() + "\": refused linear drag " + describe(drag));
        return;
    }
    impl_->drag = drag;
    if (impl_->body) impl_->body->SetLinearDamping(drag);
}

float Body::gravityScale() const { return impl_->gravityScale; }

// Zero and negative scales are accepted: 0 switches gravity off for the body and -1 makes it fall
// upwards.
void Body::setGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::warning("Body on \"" + object().name() + "\": refused gravity scale " + describe(scale));
        return;
    }
    impl_->gravityScale = scale;
    if (impl_->body) impl_->body->SetGravityScale(scale);
}

float Body::mass() const { return impl_->mass; }

void Body::setMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        Log::warning("Body on \"" + object().name() + "\": refused mass " + describe(mass));
        return;
    }
    impl_->mass = mass;
    impl_->applyMass();
}

const std::string& Body::tag() const { return object().tag(); }

// Layers are compared by address, so another layer with the same contents does not match.
bool Body::isTouching(const CellLayer& layer) const {
    return std::find(impl_->touching.begin(), impl_->touching.end(), &layer) != impl_->touching.end();
}

}  // namespace engine
