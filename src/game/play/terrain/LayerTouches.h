// A terrain drawn on two layers (the cliff's faces and edges): a body often touches both at
// once, so the terrain starts with the first layer touched and stops with the last one left.
#pragma once

#include <unordered_map>

namespace engine {
class Body;
}

namespace game {

class LayerTouches {
public:
    // True for the first layer a body touches.
    bool start(const engine::Body* body) { return ++touches_[body] == 1; }
    // True when the body has left the last layer; a stop without a start (the component came
    // late to a touch) also counts as leaving.
    bool stop(const engine::Body* body);

private:
    std::unordered_map<const engine::Body*, int> touches_;
};

}  // namespace game
