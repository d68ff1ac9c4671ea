// Draws the sample plot through this front-end's canvas and saves it, to be
// looked at beside the window's plot: zavk_plot_sample FILE [WIDTH HEIGHT]
// (a PNG where Qt is, a BMP on Windows). With --saved, as a saved image:
// with a title line and a legend.

#include "tests/plot/RenderPlot.h"
#include "tests/plot/SampleScene.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const auto frontEnd = StartFrontEnd(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    PlotScene scene = SampleScene();
    if (!arguments.empty() && arguments.front() == "--saved") {
        scene.title = "Counts of board 1 at 10.201.0.2:6100, 2026-12-16T05:08:37.620Z to "
                      "2026-12-16T05:08:47.620Z (UTC)";
        scene.legend = true;
        arguments.erase(arguments.begin());
    }
    if (arguments.size() != 1 && arguments.size() != 3) {
        std::fprintf(stderr, "Usage: zavk_plot_sample [--saved] FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    const Size size = arguments.size() == 3
                          ? Size{std::atoi(arguments[1].c_str()), std::atoi(arguments[2].c_str())}
                          : Size{820, 454};
    CountsPlotPainter painter;
    if (!SavePicture(RenderPlot(painter, scene, size), arguments.front())) {
        std::fprintf(stderr, "zavk_plot_sample: could not write %s\n", arguments.front().c_str());
        return 1;
    }
    return 0;
}
