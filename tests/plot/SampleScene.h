#pragma once
// A plot as the window shows it after ten seconds with the simulator: the
// counts of encoders 1 and 3 moving, the others at 0, and the link lost for
// three seconds in between.

#include "plot/PlotScene.h"

PlotScene SampleScene();

// Where the link was lost in it, and the colour of encoder 1's line.
constexpr LostSpan SAMPLE_LOST{5400, 8200};
constexpr COLORREF SAMPLE_ENCODER_1 = RGB(0x1f, 0x77, 0xb4);
// Encoder 1's count at a time of a tick (a multiple of 30 ms) the link held.
double SampleCount1(double ms);
