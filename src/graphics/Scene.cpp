#include "graphics/Scene.hpp"

#include "engine/Engine.hpp"

namespace varnok {

Scene::Scene(Engine& engine) : engine_(engine) {}

}  // namespace varnok
