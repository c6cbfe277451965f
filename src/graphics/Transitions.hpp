#pragma once

#include <cstdint>

namespace varnok {

class Engine;

// Shows the change from the scene's previous screen to its new screen on the
// visible display through one of 23 transition kinds (a negative kind is 1;
// kinds above 22 draw nothing). Blocks until done while pumping window
// messages; input during it asks it to finish at once.
class Transitions {
  public:
    explicit Transitions(Engine& engine) : engine_(engine) {}
    void Run(int kind);

  private:
    Engine& engine_;
};

}  // namespace varnok
