#pragma once

#include <vector>

#include "core/Surface.hpp"

namespace varnok {

// Something drawn over the scene on the screen: the text window, the quick
// buttons, the meter, screen objects, an effect picture. Building the screen
// lays each layer over the composed scene in the order they were added.
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    // The scene under the layers was composed anew: images made from it
    // are stale.
    virtual void SceneChanged() {}
    // Lays the layer over `screen`, which holds the scene and the layers
    // below this one.
    virtual void Compose(Surface& screen) = 0;
    // Puts the layer's last image back over `screen` without making it
    // anew (an effect that changes the scene under a window keeps the
    // window's look).
    virtual void Restore(Surface& screen) {}
};

class ScreenLayers {
  public:
    void Add(ScreenLayer& layer) { layers_.push_back(&layer); }
    void SceneChanged() {
        for (ScreenLayer* layer : layers_)
            layer->SceneChanged();
    }
    void Compose(Surface& screen) {
        for (ScreenLayer* layer : layers_)
            layer->Compose(screen);
    }
    void Restore(Surface& screen) {
        for (ScreenLayer* layer : layers_)
            layer->Restore(screen);
    }

  private:
    std::vector<ScreenLayer*> layers_;
};

}  // namespace varnok
