#pragma once
// Which slice of the pie lies under a point, in O(log n): the slices' end angles, as the
// pie's layout computed them, are searched by halving.
#include "dirvista/pie/SliceList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dirvista {

class PieHitMap {
public:
    // Takes the end angles of the slices the layout has just placed on the circle of
    // `geometry`. A slice the pie does not draw (one that ends on the pixel where the one
    // before it ended) cannot be pointed at: its sliver belongs to the next slice drawn,
    // which the pie draws from that pixel on.
    void Build(const SliceNode* head, int cx, int cy, int radius, unsigned generation);

    // The slice under a client point, or null outside the disc (or for an empty pie). A
    // point on the boundary between two slices belongs to the later one (counterclockwise);
    // the centre belongs to the first. `index` is the slice's position from the list's head.
    const SliceNode* SliceAt(POINT point, int* index = nullptr) const;

    bool IsFor(int cx, int cy, int radius, unsigned generation) const {
        return m_bBuilt && cx == m_cx && cy == m_cy && radius == m_radius && generation == m_nGeneration;
    }
    // The sizes summed, for the shares.
    double TotalSize() const { return m_totalSize; }

private:
    struct Span {
        double endAngle;
        int index;
        const SliceNode* slice;
    };
    std::vector<Span> m_spans;
    int m_cx = 0;
    int m_cy = 0;
    int m_radius = 0;
    unsigned m_nGeneration = 0;
    bool m_bBuilt = false;
    double m_totalSize = 0.0;
};

// The tooltip of a slice: the folder's name, its size in kilobytes as the list counts them
// with thousands separated, and its share with one decimal, as in
// "Videos — 5,734,400 KB — 34.2 %".
std::wstring SliceTipText(const std::wstring& label, std::uint64_t bytes, double totalSize);

}  // namespace dirvista
