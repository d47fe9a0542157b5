// What a trigger area or a point query reports about the other party of a contact.
#pragma once

namespace engine {

class SceneObject;
class Body;
class CellLayer;

struct Collider {
    SceneObject* object = nullptr;  // the object carrying the body or the tile layer
    Body* body = nullptr;           // the body, when the collider is a body
    CellLayer* layer = nullptr;     // the tile layer, when the collider is a layer's tiles

    // The tag of the collider's object ("" without object).
    const char* tag() const;
};

}  // namespace engine
