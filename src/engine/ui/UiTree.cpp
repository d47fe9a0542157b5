#include "engine/ui/UiTree.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

namespace {

UiWalkState apply(UiWalkState s, const SceneObject& o) {
    if (auto* g = o.getComponent<PanelGroup>(); g && g->isEnabled()) {
        s.alpha *= g->alpha;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        s.interactable = s.interactable && g->interactable;
    }
    return s;
}

void walk(SceneObject& o, UiWalkState s, std::vector<std::pair<SceneObject*, UiWalkState>>& overlays,
          const std::function<void(SceneObject&, const UiWalkState&)>& visit, bool isRoot, bool hiddenToo) {
    if ((!o.activeSelf() && !hiddenToo) || o.isDestroyed()) return;
    auto* rt = o.getComponent<RectLayout>();
    if (!isRoot && rt && rt->overlay) {
        overlays.emplace_back(&o, s);
        return;
    }
    s = apply(s, o);
    // Laying out top-down costs one step per object; asking each object for its rectangle
    // would walk up to the canvas every time.
    s.hasRect = rt != nullptr;
    if (rt) s.rect = rt->layoutIn(s.rect);
    visit(o, s);
    // Handlers may change the tree while it is drawn or hit; walk a copy of the child list.
    const std::vector<SceneObject*> children = o.children();
    for (SceneObject* c : children) walk(*c, s, overlays, visit, false, hiddenToo);
}

}  // namespace

std::vector<Canvas*> rootCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.findComponents<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        SceneObject* p = c->object().parent();
        if (p && p->getComponentInParent<Canvas>()) continue;
        out.push_back(c);
    }
    return out;
}

void walkCanvas(Canvas& canvas, const std::function<void(SceneObject&, const UiWalkState&)>& visit, bool hiddenToo) {
    SceneObject& root = canvas.object();
    if (!root.activeInHierarchy()) return;
    std::vector<std::pair<SceneObject*, UiWalkState>> overlays;
    const Vec2 size = canvas.canvasSize();
    UiWalkState top;
    top.rect = {0, 0, size.x, size.y};
    // The canvas object's own rectangle is the whole canvas, whatever its anchors say.
    top = apply(top, root);
    top.hasRect = true;
    visit(root, top);
    const std::vector<SceneObject*> children = root.children();
    for (SceneObject* c : children) walk(*c, top, overlays, visit, false, hiddenToo);
    // An overlay may open another overlay (a list inside a list): keep going until none is left.
    for (std::size_t i = 0; i < overlays.size(); ++i)
        walk(*overlays[i].first, overlays[i].second, overlays, visit, true, hiddenToo);
}

UiWalkState groupStateOf(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
    UiWalkState s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = apply(s, **it);
    return s;
}

}  // namespace engine::ui
