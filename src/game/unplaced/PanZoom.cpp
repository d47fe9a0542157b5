/*
 * Scales the pinch spread by zoomPower and passes it to JustZoom with this component's limits.
 */
#include "game/unplaced/PanZoom.h"

#include "game/play/movement/JustZoom.h"

namespace game {

void PanZoom::onTwoFingers() { zoom(JustZoom::pinchSpread(input()) * zoomPower); }

void PanZoom::zoom(float increment) { JustZoom::zoomCamera(baseCamera, increment, zoomOutMin, zoomOutMax); }

}  // namespace game
