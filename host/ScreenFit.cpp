/*
 * Derives a canvas from the reference size and the screen's pixels, and passes both sizes to the
 * scene, canvas first.
 */
#include "host/ScreenFit.h"

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"

namespace Host {

void FitScreen(Engine::Scene& scene, Engine::Vec2 pixels) {
    const Engine::Vec2 canvas = Engine::ShapedCanvasSize(ReferenceCanvas, pixels);
    if (canvas.x != scene.CanvasSize().x || canvas.y != scene.CanvasSize().y) {
        scene.SetCanvasSize(canvas);
    }
    scene.SetScreenSize(pixels);
}

}  // namespace Host
