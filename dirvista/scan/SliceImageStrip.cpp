#include "dirvista/scan/SliceImageStrip.h"

#include "dirvista/pie/SliceColors.h"
#include "framework/Gdi.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace dirvista {

namespace {

std::atomic<size_t> g_stripLimit{0};

// Appends the images of slices first .. first + count - 1 with one call.
bool AppendStrip(HIMAGELIST list, size_t first, size_t count) {
    // The list's own image size: 16 pixels at 96 DPI, more on a high-DPI screen.
    int side = 0;
    int height = 0;
    if (!::ImageList_GetIconSize(list, &side, &height) || side <= 0 || side != height) return false;
    const size_t limit = g_stripLimit.load();
    if (limit != 0 && count > limit) return false;
    const int width = static_cast<int>(count) * side;

    // One row of images side by side, as the image list expects a strip.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -side;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    fw::CBitmap colours(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colours || !bits) return false;
    auto* pixels = static_cast<DWORD*>(bits);
    for (size_t k = 0; k < count; ++k) {
        const DWORD pixel = SliceIconPixel(SliceColor(first + k));
        for (int y = 0; y < side; ++y) {
            DWORD* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width) + k * side;
            for (int x = 0; x < side; ++x) row[x] = pixel;
        }
    }
    // An all-zero mask: every pixel opaque.
    const std::vector<BYTE> maskBits(static_cast<size_t>((width + 15) / 16 * 2) * side, 0);
    fw::CBitmap mask(::CreateBitmap(width, side, 1, 1, maskBits.data()));
    if (!mask) return false;
    return ::ImageList_Add(list, colours, mask) >= 0;
}

}  // namespace

bool AppendSliceImages(HIMAGELIST list, size_t count) {
    if (!list || count == 0) return count == 0;
    for (size_t first = 0; first < count; first += kSliceImagesPerStrip) {
        if (!AppendStrip(list, first, std::min(kSliceImagesPerStrip, count - first))) return false;
    }
    return true;
}

size_t LimitSliceImageStripForTests(size_t images) { return g_stripLimit.exchange(images); }

}  // namespace dirvista
