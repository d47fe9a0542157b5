// The sky behind the tile plane of every camera of a scene: a soft gradient with a field of
// stars and a few clouds that turns about the view's centre with the float property
// "_Rotation" (degrees). A scene has a sky once something asks for scene.service<Sky>().
#pragma once

#include <map>
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/TileAsset.h"

namespace engine {

class Sky : public SceneService {
public:
    explicit Sky(Scene&);

    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    // 0 for a property never set.
    float getFloat(const std::string& name) const;
    bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }

    // The picture drawn, stretched over a square that covers the whole viewport when turned.
    SpriteId picture() const { return picture_; }
    float rotationDegrees() const { return getFloat("_Rotation"); }
    Color tint{1, 1, 1, 1};

private:
    std::map<std::string, float> floats_;
    SpriteId picture_;
};

// The shared sky picture, drawn once per process.
SpriteId skyPicture();

}  // namespace engine
