// The plot in a front-end's own pixels (Qt's image, or a GDI bitmap on
// Windows): encoder 1's line where its counts put it, the tint of the lost
// link over the plot's height, and no line inside it.

#include "tests/plot/RenderPlot.h"
#include "tests/plot/SampleScene.h"

#include "plot/PlotMapping.h"

#include <gtest/gtest.h>

namespace {

constexpr Size SIZE{820, 454};
const PlotStyle STYLE;

struct SamplePixels : testing::Test {
    SamplePixels()
        : scene(SampleScene()), image(RenderPlot(painter, scene, SIZE)), area(painter.PlotArea()),
          mapping(area, scene.fromMs, scene.toMs, -2000, 6000) {}

    int CountInColumn(int x, COLORREF colour) const {
        int found = 0;
        for (int y = area.top; y < area.Bottom(); ++y)
            found += image.At(x, y) == colour;
        return found;
    }

    CountsPlotPainter painter;
    PlotScene scene;
    PixelImage image;
    Rect area;
    PlotMapping mapping; // the sample's counts take -2000 to 6000
};

TEST_F(SamplePixels, EncoderOnesLineCrossesWhereItsCountsPutIt) {
    ASSERT_FALSE(area.IsEmpty());
    for (const double ms : {3000.0, 9990.0}) {
        const int x = mapping.Column(ms);
        const int y = mapping.Row(SampleCount1(ms));
        SCOPED_TRACE(testing::Message() << ms << " ms at " << x << "," << y);
        EXPECT_EQ(image.At(x, y), SAMPLE_ENCODER_1);
        EXPECT_NE(image.At(x, y - 2), SAMPLE_ENCODER_1) << "a thin line";
        EXPECT_NE(image.At(x, y + 2), SAMPLE_ENCODER_1);
    }
}

TEST_F(SamplePixels, TheLostLinkTintsItsSpanAndNoLineCrossesIt) {
    const int middle = mapping.Column((SAMPLE_LOST.fromMs + SAMPLE_LOST.toMs) / 2);
    EXPECT_GT(CountInColumn(middle, STYLE.lostBand), area.height * 9 / 10);
    EXPECT_EQ(CountInColumn(middle, SAMPLE_ENCODER_1), 0);
    EXPECT_EQ(CountInColumn(mapping.Column(3000), STYLE.lostBand), 0) << "where the link held";
    // Labels drawn left of the area, in the text's colour or its edges.
    int ink = 0;
    for (int y = area.top; y < area.Bottom(); ++y)
        for (int x = 0; x < area.left - 1; ++x)
            ink += image.At(x, y) != STYLE.background;
    EXPECT_GT(ink, 50);
}

} // namespace
