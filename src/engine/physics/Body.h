// A physics body on a scene object: a circle or an upright box that the scene's PhysicsWorld
// moves by velocity, forces, drag and gravity, stops at blocking tiles, and tests against the
// trigger areas of tile layers after every fixed step.
//
// The object's position is the body's position: the world writes it back after each step, and
// moving the object with SceneObject::setPosition teleports the body at the next step (its
// velocity is kept). Bodies never rotate: the game is seen from above.
//
// Moves and forces are queued and act at the next fixed step, so they behave the same whether
// a component calls them before or after the world has stepped in a frame:
//  - movePosition(p): at the next step the body travels to p (stopped by walls like any other
//    motion); its velocity afterwards is what it would have been without the move. The last
//    call before a step wins. No body travels more than 2 units in one step, so a farther
//    target is fallen short of: to put a body somewhere, move its object instead.
//  - addForce(f): forces added since the last physics phase add up and act over every step of
//    the next physics phase that runs at least one step, then are cleared. A force added every
//    frame therefore pushes continuously; a frame without a step carries its force over.
//
// Bad input (a position, target, force or velocity that is not finite, a negative drag, mass
// or size) is refused with a warning naming the object, and the body keeps its old state.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class CellLayer;

enum class BodyShape { Circle, Box };

// Dynamic bodies are moved by the simulation; kinematic ones only by their velocity and moves
// (no gravity or forces, and walls do not stop them); static ones stay where their object is.
enum class BodyKind { Dynamic, Kinematic, Static };

class Body : public Component {
public:
    Body();
    ~Body() override;

    BodyShape shape() const;
    float radius() const;  // of a circle
    Vec2 boxSize() const;  // full width and height of a box
    void setCircle(float radius);
    void setBox(Vec2 size);

    BodyKind kind() const;
    void setKind(BodyKind kind);

    // The object's position on the tile plane.
    Vec2 position() const;
    void movePosition(Vec2 target);
    void addForce(Vec2 force);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float linearDrag() const;
    void setLinearDrag(float drag);
    // 1 by default: scenes whose bodies should not fall set 0.
    float gravityScale() const;
    void setGravityScale(float scale);
    // 1 by default, whatever the size.
    float mass() const;
    void setMass(float mass);

    const std::string& tag() const;

    // Whether the body touched this layer's trigger area after the last step.
    bool isTouching(const CellLayer& layer) const;

    void awake() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
