#pragma once

namespace varnok {

class Surface;
class TextWindow;
struct Variables;

// How much of the game has been seen: the share of the 228 ending and event
// flags that are set, as a whole percentage drawn at the top right of
// `screen` and shown.
void ShowCompletion(const Variables& variables, TextWindow& text, Surface& screen);

}  // namespace varnok
