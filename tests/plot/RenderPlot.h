#pragma once
// The plot drawn by a front-end's own canvas into plain pixels, and saved as
// a picture to look at: Qt's canvas and a PNG where Qt is, GDI's and a BMP
// on Windows.

#include "plot/CountsPlotPainter.h"

#include "platform/ui/PixelImage.h"

#include <memory>
#include <string>

// What the window system needs before it draws text, for a program of its
// own, kept while the program holds it: a Qt application (offscreen unless
// told otherwise); nothing on Windows.
std::shared_ptr<void> StartFrontEnd(int& argc, char** argv);

PixelImage RenderPlot(CountsPlotPainter& painter, const PlotScene& scene, Size size);
bool SavePicture(const PixelImage& image, const std::string& path);
