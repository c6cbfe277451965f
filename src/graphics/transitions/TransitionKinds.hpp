#pragma once

#include <cstdint>

#include "core/Surface.hpp"

namespace varnok {

class TransitionRun;

// The drawing of each transition kind, from the old screen to the new one.
// Each leaves as soon as a skip request is seen after a shown step.
namespace transitions {

// Fades.cpp: whole-screen blends.
void Crossfade(TransitionRun& run, int levelStep, int frameMs);  // kinds 1-3
void PatternWipe(TransitionRun& run, const Surface& pattern);    // kind 5
void SoftWipe(TransitionRun& run);                               // kind 13
void ColourApproach(TransitionRun& run);                         // kind 15
void FourPhaseDissolve(TransitionRun& run, int stages);          // kind 17

// Wipes.cpp: the new screen uncovered strip by strip.
void Blinds(TransitionRun& run);            // kind 6
void InterlaceRows(TransitionRun& run);     // kind 9
void InterlaceColumns(TransitionRun& run);  // kind 10
void RowSplit(TransitionRun& run);          // kind 14
void SlantedBlinds(TransitionRun& run);     // kind 16

// Shapes.cpp: discs, squares, tiles and blocks.
void Iris(TransitionRun& run, std::int32_t s020, std::int32_t s021);  // kind 7
void TileDissolve(TransitionRun& run);                                // kind 8
void DiagonalSquares(TransitionRun& run);                             // kind 11
void Mosaic(TransitionRun& run);                                      // kind 12

// Slides.cpp: screens that move.
enum class SlideDirection { Left, Right };
void Doors(TransitionRun& run);                                // kind 18
void Push(TransitionRun& run);                                 // kind 19
void ZoomFade(TransitionRun& run);                             // kind 20
void SlideFade(TransitionRun& run, SlideDirection direction);  // kinds 21 and 22

}  // namespace transitions
}  // namespace varnok
