/*
 * Lets a more-tiles picture follow the pointer and puts it back over its still twin when the drag
 * ends. What onBeginDrag changes (alpha, raycast blocking, overlay) onEndDrag must restore, or the
 * picture would stay faded and on top.
 */
#include "game/painting/palette/UIDragDropV2Script.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectLayout.h"

namespace game {

void UIDragDropV2Script::awake() {
    // Looks only for parts left unset, so references assigned beforehand are kept.
    if (!canvasGroup) canvasGroup = object().getComponent<engine::ui::PanelGroup>();
    if (!rectTransform) rectTransform = object().getComponent<engine::ui::RectLayout>();
}

void UIDragDropV2Script::onPointerDown(engine::ui::PointerEvent&) { engine::Log::info("On pointer down"); }

void UIDragDropV2Script::onBeginDrag(engine::ui::PointerEvent&) {
    if (canvasGroup) {
        canvasGroup->alpha = draggedAlpha;
        // While dragged, the picture must not catch the pointer itself, so that the slot beneath
        // it can receive the drop.
        canvasGroup->blocksRaycasts = false;
    }
    // Drawn over the palette while it travels there.
    if (rectTransform) rectTransform->overlay = true;
}

void UIDragDropV2Script::onDrag(engine::ui::PointerEvent& event) {
    if (!rectTransform) return;
    // Screen pixels to canvas units, so the picture stays under the finger on any screen.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Guards the division below. At a scale of 2, a 30-pixel move shifts the picture by 15 units.
    if (scale <= 0) return;
    rectTransform->anchoredPosition.x += event.delta.x / scale;
    rectTransform->anchoredPosition.y += event.delta.y / scale;
}

void UIDragDropV2Script::onEndDrag(engine::ui::PointerEvent&) {
    if (canvasGroup) {
        canvasGroup->alpha = 1;
        canvasGroup->blocksRaycasts = true;
    }
    if (!rectTransform) return;
    rectTransform->overlay = false;
    // Copying the twin's anchored position brings the picture back over it only while both share
    // the same parent frame and anchors. Without a twin, the picture stays where it was let go.
    if (forShowMoreTilesImage)
        if (auto* home = forShowMoreTilesImage->getComponent<engine::ui::RectLayout>())
            rectTransform->anchoredPosition = home->anchoredPosition;
}

}  // namespace game
