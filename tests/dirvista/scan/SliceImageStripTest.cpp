#include <gtest/gtest.h>

#include "dirvista/pie/SliceColors.h"
#include "dirvista/scan/SliceImageStrip.h"
#include "support/Canvas.h"

namespace {

COLORREF ImageColour(HIMAGELIST images, int index) {
    testing_support::Canvas canvas(16, 16, RGB(255, 255, 255));
    ::ImageList_Draw(images, index, canvas.Dc(), 0, 0, ILD_NORMAL);
    return canvas.Pixel(8, 8);
}

// The row images go in strips, so one strip too large to allocate cannot leave every row
// without its colour. Here any strip of more than 2,000 images fails as a failed allocation
// would; a folder of 5,000 subfolders still gets all its colours, each in its place.
TEST(SliceImageStrip, ImagesGoInStripsAndEachKeepsItsSlicesColour) {
    const size_t previous = dirvista::LimitSliceImageStripForTests(2000);
    HIMAGELIST images = ::ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    ASSERT_NE(images, nullptr);
    EXPECT_TRUE(dirvista::AppendSliceImages(images, 5000));
    EXPECT_EQ(5000, ::ImageList_GetImageCount(images));
    for (int i : {0, 1023, 1024, 2047, 2048, 4999})
        EXPECT_EQ(dirvista::SliceColor(static_cast<size_t>(i)), ImageColour(images, i)) << i;

    dirvista::LimitSliceImageStripForTests(previous);
    ::ImageList_Destroy(images);
}

}  // namespace
