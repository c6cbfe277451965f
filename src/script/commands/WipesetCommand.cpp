#include "engine/Engine.hpp"
#include "graphics/PictureLoader.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

// The pattern wipe's picture shares the overlay's surface and name: whichever
// of wipeset and ovr ran last is in it. A missing picture keeps the old one.
int Wipeset(Engine& engine, const CommandCall& call) {
    const std::string_view args = call.args;
    std::size_t end = 0;
    while (end < args.size() && static_cast<unsigned char>(args[end]) > ' ' && args[end] != ',')
        ++end;
    const std::string_view name = args.substr(0, end);
    Scene& scene = engine.scene;
    scene.overlayName.Assign(name);
    engine.pictures.Load(name, scene.overlay);
    return kStop;
}

}  // namespace varnok::commands
