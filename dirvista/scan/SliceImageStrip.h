#pragma once
// The small square images of the list rows, in the colours of their slices.
#include "framework/Win32.h"

#include <cstddef>

namespace dirvista {

// How many images go into the image list with one call.
inline constexpr size_t kSliceImagesPerStrip = 1024;

// Appends `count` fully opaque square images (of the list's image size) to a 32-bit image list, image k (counted from
// the first one appended) filled with the colour of slice k. They go in strips of
// kSliceImagesPerStrip: adding icons one at a time costs milliseconds each, which a folder
// of thousands of subfolders would feel, while one strip for all of them would be one
// allocation of many megabytes whose failure would leave every row without its colour.
// When a strip cannot be made or added, the images before it stay (each row keeps its
// colour up to there) and the result is false.
bool AppendSliceImages(HIMAGELIST list, size_t count);

// For tests: strips of more than `images` images fail as a failed allocation would
// (0: no limit). Returns the previous limit.
size_t LimitSliceImageStripForTests(size_t images);

}  // namespace dirvista
