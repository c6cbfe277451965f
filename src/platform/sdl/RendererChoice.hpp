#pragma once

#include <optional>
#include <string_view>

namespace varnok {

// How the window's picture reaches the screen. The engine composes one
// 800 x 600 picture in memory and has it scaled to the window; what is
// cheapest for that depends on the machine:
// - Gpu: SDL's OpenGL (or other accelerated) renderer. Cheap with a real GPU
//   driver, but a software OpenGL (Mesa's llvmpipe, as on most machines
//   without a GPU driver) costs milliseconds per frame, a dozen rasteriser
//   threads and tens of megabytes.
// - Software: SDL's software renderer drawing into the window's own surface
//   (shared memory with the X server, not through OpenGL), of which only the
//   rectangles that changed are sent.
enum class RendererPath { Gpu, Software };

// What the player asked for through VARNOK_RENDERER: "gpu", "software", or
// nothing (also "auto") to let the platform choose. Unknown words choose too.
std::optional<RendererPath> RequestedRendererPath(const char* variable);

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that
// runs on the processor rather than on a GPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace varnok
