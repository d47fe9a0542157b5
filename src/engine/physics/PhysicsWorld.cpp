#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/physics/BodyImpl.h"
#include "engine/physics/TriggerTest.h"
#include "engine/physics/WallShapes.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"

namespace engine {

namespace {

constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;

// Copies the list first: a handler may add components to the object it is told about.
template <class F>
void tellComponents(SceneObject& object, F&& call) {
    if (!object.activeInHierarchy()) return;
    std::vector<Component*> targets;
    for (auto& c : object.components()) targets.push_back(c.get());
    for (Component* c : targets)
        if (c->isActiveAndEnabled()) call(*c);
}

// Destroyed objects read as inactive until the end of their frame; they leave without a word.
bool beingDestroyed(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->isDestroyed()) return true;
    return false;
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s), world(b2Vec2(0, -defaultGravity)) {}

    // A body that began or stopped touching a trigger layer this step.
    struct TriggerEvent {
        Body* body;
        CellLayer* layer;
    };

    Scene& scene;
    b2World world;
    float gravity = defaultGravity;
    double accumulator = 0;
    std::vector<Body*> bodies;  // in the order they joined
    // Every tile layer of the scene as of the last look, in event order.
    std::vector<CellLayer*> layers;
    WallShapes walls{world};
    Stats stats;
    // The scene's tile layers in tree order, as of its treeVersion `seenTree`.
    std::vector<CellLayer*> inTreeOrder;
    std::uint64_t seenTree = 0;
    bool walked = false;
    // Scratch lists kept between steps so that a step allocates nothing.
    std::vector<CellLayer*> found;
    std::vector<TriggerEvent> starts, stops;
    std::vector<CellLayer*> now;
    // Of `layers`: which were active and enabled as of the scene's treeVersion `seenActive`,
    // and, as of the last look at their flags, the trigger areas (indices) and solid ones.
    std::vector<char> active;
    std::uint64_t seenActive = 0;
    bool activeKnown = false;
    std::vector<std::size_t> triggerLayers;
    std::vector<CellLayer*> solidLayers;
    std::vector<Vec2> afterMove;
    std::vector<WallShapes::Area> near;
    // Component types met lately, and whether each is a tile layer (a small hashed cache:
    // a type that loses its slot is only asked again).
    std::array<std::pair<const std::type_info*, bool>, 64> layerTypes{};
    bool dispatching = false;
    // Layers' flags and tiles change only by components' code: between physics phases, or in
    // the trigger handlers between two steps. Between other steps they are known unchanged.
    bool layersMayHaveChanged = true;

    void findLayers();
    void readLayerFlags();
    void collectLayers(const SceneObject& o);
    void beginPhase();
    void endPhase();
    void stepOnce();
    void placeBodies();
    void findNearAreas();
    void applyMovesAndForces(std::vector<Vec2>& afterMove);
    void writeBack(const std::vector<Vec2>& afterMove);
    void updateTriggers();
};

// The scene is walked again whenever its tree changed, so each component's exact type is
// asked once and the answer kept: a cast per component per walk costs more than the walk.
void PhysicsWorld::Impl::collectLayers(const SceneObject& o) {
    for (auto& c : o.components()) {
        const Component& component = *c;
        const std::type_info* type = &typeid(component);
        bool isLayer = type == &typeid(CellLayer);
        if (!isLayer) {
            auto& slot = layerTypes[(reinterpret_cast<std::uintptr_t>(type) >> 4) % layerTypes.size()];
            if (slot.first != type) slot = {type, dynamic_cast<CellLayer*>(c.get()) != nullptr};
            isLayer = slot.second;
        }
        if (isLayer) inTreeOrder.push_back(static_cast<CellLayer*>(c.get()));
    }
    for (const SceneObject* child : o.children()) collectLayers(*child);
}

// Looked up once per physics phase: layers may come and go with their objects (the scene's
// tree version tells), and their sort orders may change at any time.
void PhysicsWorld::Impl::findLayers() {
    if (!walked || scene.treeVersion() != seenTree) {
        inTreeOrder.clear();
        for (const SceneObject* root : scene.roots()) collectLayers(*root);
        seenTree = scene.treeVersion();
        walked = true;
    }
    found = inTreeOrder;
    // Insertion sort: a handful of layers, no allocation, and equal sortOrders keep scene order.
    for (std::size_t i = 1; i < found.size(); ++i)
        for (std::size_t j = i; j > 0 && found[j - 1]->sortOrder > found[j]->sortOrder; --j)
            std::swap(found[j - 1], found[j]);
    if (found != layers) {
        // A layer that left the scene is forgotten without events: its object is gone.
        for (Body* b : bodies) {
            std::erase_if(b->impl_->touching,
                          [&](CellLayer* l) { return std::find(found.begin(), found.end(), l) == found.end(); });
            b->impl_->memos.clear();
        }
        layers.swap(found);
        activeKnown = false;
    }
}

// Which layers are trigger areas or solid, looked at again whenever they may have changed.
// Their flags are plain fields, read every time; whether they are active is asked only after
// something in the scene was switched, shown, hidden or destroyed.
void PhysicsWorld::Impl::readLayerFlags() {
    if (!activeKnown || seenActive != scene.treeVersion()) {
        active.resize(layers.size());
        for (std::size_t i = 0; i < layers.size(); ++i) active[i] = layers[i]->isActiveAndEnabled();
        seenActive = scene.treeVersion();
        activeKnown = true;
    }
    triggerLayers.clear();
    solidLayers.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!active[i]) continue;
        if (layers[i]->triggerArea) triggerLayers.push_back(i);
        if (layers[i]->solid) solidLayers.push_back(layers[i]);
    }
}

void PhysicsWorld::Impl::beginPhase() {
    layersMayHaveChanged = true;
    for (Body* b : bodies) {
        b->impl_->phaseForce = b->impl_->pendingForce;
        b->impl_->pendingForce = {};
    }
}

void PhysicsWorld::Impl::endPhase() {
    for (Body* b : bodies) b->impl_->phaseForce = {};
}

void PhysicsWorld::Impl::placeBodies() {
    for (Body* b : bodies) {
        Body::Impl& in = *b->impl_;
        const bool active = b->isActiveAndEnabled();
        if (!active) {
            if (in.body && in.body->IsEnabled()) in.body->SetEnabled(false);
            continue;
        }
        SceneObject& o = b->object();
        const Vec3 p = o.position();
        if (in.placed && in.placedVersion == o.positionVersion()) {
            if (!in.body->IsEnabled()) in.body->SetEnabled(true);
            continue;
        }
        if (!isFinite(p)) {
            Log::warning("Body on \"" + o.name() + "\": refused a position that is not finite; it stays where it was");
            const float z = std::isfinite(p.z) ? p.z : 0;
            if (in.body) {
                const b2Vec2 q = in.body->GetPosition();
                o.setPosition({q.x, q.y, z});
            } else {
                o.setPosition({0, 0, z});  // it never had a place: the world's origin
            }
            in.placedVersion = o.positionVersion();
            if (in.body) {
                in.placed = true;
                continue;
            }
        }
        const Vec3 at = o.position();
        if (!in.body) {
            in.join(world, at.xy());
        } else {
            in.body->SetTransform({at.x, at.y}, 0);
            if (!in.body->IsEnabled()) in.body->SetEnabled(true);
        }
        in.placed = true;
        in.placedVersion = o.positionVersion();
    }
}

// Where walls must be in the simulation this step: around every dynamic body, wide enough
// for the farthest a body can travel in one step (Box2D moves none more than 2 units).
void PhysicsWorld::Impl::findNearAreas() {
    constexpr float margin = 4;
    constexpr std::int32_t nearBlock = 1;  // blocks of 2 x 2 cells
    near.clear();
    for (Body* b : bodies) {
        const Body::Impl& in = *b->impl_;
        if (!in.body || !in.body->IsEnabled() || in.kind != BodyKind::Dynamic) continue;
        const b2Vec2 p = in.body->GetPosition();
        const float e = (in.shape == BodyShape::Circle ? in.radius : std::max(in.size.x, in.size.y) / 2) + margin;
        // Rounded out to whole blocks of cells, so the walls near a body are looked over only
        // when it has gone some way, not each time its edge passes onto the next cell.
        near.push_back({detail::floorToInt(p.x - e) & ~nearBlock, detail::floorToInt(p.y - e) & ~nearBlock,
                        detail::floorToInt(p.x + e) | nearBlock, detail::floorToInt(p.y + e) | nearBlock});
    }
}

void PhysicsWorld::Impl::applyMovesAndForces(std::vector<Vec2>& afterMove) {
    const float h = Time::fixedDelta;
    afterMove.assign(bodies.size(), Vec2{NAN, NAN});
    bool fast = false;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Body::Impl& in = *bodies[i]->impl_;
        if (!in.body || !in.body->IsEnabled()) continue;
        if (in.kind == BodyKind::Static) {
            if (in.hasMove) in.body->SetTransform({in.move.x, in.move.y}, 0);
            in.hasMove = false;
            continue;
        }
        const bool dynamic = in.kind == BodyKind::Dynamic;
        if (dynamic && (in.phaseForce.x != 0 || in.phaseForce.y != 0))
            in.body->ApplyForceToCenter({in.phaseForce.x, in.phaseForce.y}, true);
        // This step's change of velocity from gravity and force, and the share drag leaves.
        Vec2 push{};
        float damp = 1;
        if (dynamic) {
            push = Vec2{0, -gravity * in.gravityScale} + in.phaseForce * (1 / in.mass);
            damp = 1 + h * in.drag;
        }
        const b2Vec2 v = in.body->GetLinearVelocity();
        Vec2 travel = (Vec2{v.x, v.y} + push * h) * (h / damp);
        if (in.hasMove) {
            in.hasMove = false;
            // The velocity that lands the body on the target after this step's integration,
            // and afterwards the one it would have had without the move.
            const b2Vec2 p = in.body->GetPosition();
            const Vec2 needed{(in.move.x - p.x) / h, (in.move.y - p.y) / h};
            const Vec2 set = needed * damp - push * h;
            afterMove[i] = (Vec2{v.x, v.y} + push * h) * (1 / damp);
            in.body->SetLinearVelocity({set.x, set.y});
            travel = needed * h;
        }
        // A body that moves less than half its size in a step cannot pass a wall's edge, so
        // the costly sweep against walls is needed only in steps where some body is faster.
        const float reach = in.shape == BodyShape::Circle ? in.radius : std::min(in.size.x, in.size.y) / 2;
        if (dynamic && travel.length() > reach / 2) fast = true;
    }
    world.SetContinuousPhysics(fast);
}

void PhysicsWorld::Impl::writeBack(const std::vector<Vec2>& afterMove) {
    for (std::size_t i = 0; i < bodies.size() && i < afterMove.size(); ++i) {
        Body::Impl& in = *bodies[i]->impl_;
        if (!in.body || !in.body->IsEnabled()) continue;
        if (isFinite(afterMove[i])) in.body->SetLinearVelocity({afterMove[i].x, afterMove[i].y});
        SceneObject& o = bodies[i]->object();
        const b2Vec2 q = in.body->GetPosition();
        o.setPosition({q.x, q.y, o.position().z});
        in.placedVersion = o.positionVersion();
    }
}

void PhysicsWorld::Impl::updateTriggers() {
    starts.clear();
    stops.clear();
    layersMayHaveChanged = false;
    for (Body* b : bodies) {
        Body::Impl& in = *b->impl_;
        now.clear();
        if (beingDestroyed(b->object())) {
            in.touching.clear();
            continue;
        }
        if (b->isActiveAndEnabled() && in.body) {
            in.memos.resize(layers.size());
            const Reach reach =
                reachOf(in.shape == BodyShape::Circle, b->position(), in.radius, in.size, touchTolerance);
            for (std::size_t i : triggerLayers)
                if (touchesTiles(*layers[i], reach, in.memos[i])) now.push_back(layers[i]);
        }
        if (now == in.touching) continue;
        for (CellLayer* l : now)
            if (std::find(in.touching.begin(), in.touching.end(), l) == in.touching.end()) starts.push_back({b, l});
        for (CellLayer* l : in.touching)
            if (std::find(now.begin(), now.end(), l) == now.end() && !beingDestroyed(l->object()))
                stops.push_back({b, l});
        in.touching = now;
    }
    // A handler may destroy or add bodies; events for a body that left the world are dropped.
    auto stillHere = [&](Body* b) { return std::find(bodies.begin(), bodies.end(), b) != bodies.end(); };
    auto send = [&](const TriggerEvent& e, bool start) {
        if (!stillHere(e.body)) return;
        const Collider bodySide{&e.body->object(), e.body, nullptr};
        tellComponents(e.layer->object(),
                       [&](Component& c) { start ? c.onTriggerStart(bodySide) : c.onTriggerStop(bodySide); });
        if (!stillHere(e.body)) return;
        const Collider layerSide{&e.layer->object(), nullptr, e.layer};
        tellComponents(e.body->object(),
                       [&](Component& c) { start ? c.onTriggerStart(layerSide) : c.onTriggerStop(layerSide); });
    };
    dispatching = true;
    for (const TriggerEvent& e : starts) send(e, true);
    for (const TriggerEvent& e : stops) send(e, false);
    dispatching = false;
    if (!starts.empty() || !stops.empty()) layersMayHaveChanged = true;
}

void PhysicsWorld::Impl::stepOnce() {
    placeBodies();
    findNearAreas();
    if (layersMayHaveChanged) readLayerFlags();
    walls.sync(solidLayers, near, layersMayHaveChanged);
    applyMovesAndForces(afterMove);
    world.Step(Time::fixedDelta, velocityIterations, positionIterations);
    writeBack(afterMove);
    ++stats.steps;
    updateTriggers();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() {
    // Bodies normally leave when their objects go, before the scene's services end.
    for (Body* b : impl_->bodies) {
        b->impl_->leave(impl_->world);
        b->impl_->world = nullptr;
    }
}

void PhysicsWorld::setGravity(float strength) {
    if (!std::isfinite(strength)) {
        Log::warning("PhysicsWorld: refused a gravity strength that is not finite");
        return;
    }
    impl_->gravity = strength;
    impl_->world.SetGravity({0, -strength});
}

float PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::runPhase(FramePhase phase) {
    if (phase != FramePhase::Physics) return;
    const Time& time = impl_->scene.runtime().time;
    if (time.timeScale() <= 0) return;
    impl_->accumulator += time.delta();
    int steps = 0;
    while (impl_->accumulator >= Time::fixedDelta && steps < maxStepsPerFrame) {
        impl_->accumulator -= Time::fixedDelta;
        ++steps;
    }
    // A frame too slow to catch up drops the rest rather than owing it to the next frame.
    if (steps == maxStepsPerFrame) impl_->accumulator = std::min(impl_->accumulator, double(Time::fixedDelta));
    if (steps == 0) return;
    impl_->findLayers();
    impl_->beginPhase();
    for (int i = 0; i < steps; ++i) impl_->stepOnce();
    impl_->endPhase();
}

void PhysicsWorld::step() {
    if (impl_->dispatching) {
        Log::warning("PhysicsWorld: refused a step from inside a trigger event");
        return;
    }
    impl_->findLayers();
    impl_->beginPhase();
    impl_->stepOnce();
    impl_->endPhase();
}

std::optional<Collider> PhysicsWorld::queryPoint(Vec2 p) const {
    if (!isFinite(p)) return std::nullopt;
    for (auto it = impl_->bodies.rbegin(); it != impl_->bodies.rend(); ++it) {
        Body* b = *it;
        if (!b->isActiveAndEnabled()) continue;
        const Body::Impl& in = *b->impl_;
        const Vec2 d = p - b->position();
        const bool inside = in.shape == BodyShape::Circle
                                ? d.sqrLength() <= in.radius * in.radius
                                : std::abs(d.x) <= in.size.x / 2 && std::abs(d.y) <= in.size.y / 2;
        if (inside) return Collider{&b->object(), b, nullptr};
    }
    const CellCoord cell = Grid::worldToCell({p.x, p.y, 0});
    // Looked up afresh: a query may come before the first step, or while time stands still.
    std::vector<CellLayer*> layers = impl_->scene.findComponents<CellLayer>();
    std::stable_sort(layers.begin(), layers.end(),
                     [](const CellLayer* a, const CellLayer* b) { return a->sortOrder > b->sortOrder; });
    for (CellLayer* l : layers) {
        if (!l->solid || !l->isActiveAndEnabled()) continue;
        const TileAsset* t = l->get(cell);
        if (t && t->blocks) return Collider{&l->object(), nullptr, l};
    }
    return std::nullopt;
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s = impl_->stats;
    s.wallChains = impl_->walls.chainCount();
    s.wallFixtures = impl_->walls.fixtureCount();
    s.wallEdges = impl_->walls.edgeCount();
    s.chunkBuilds = impl_->walls.chunkBuilds();
    return s;
}

void PhysicsWorld::addBody(Body& body) {
    if (body.impl_->world == this) return;
    body.impl_->world = this;
    impl_->bodies.push_back(&body);
}

void PhysicsWorld::removeBody(Body& body) {
    if (body.impl_->world != this) return;
    body.impl_->leave(impl_->world);
    body.impl_->world = nullptr;
    body.impl_->placed = false;
    std::erase(impl_->bodies, &body);
}

}  // namespace engine
