// Which slice a point of the pie falls on, and the tooltip text that names it.
#include <gtest/gtest.h>

#include "dirvista/pie/PieHitMap.h"
#include "dirvista/pie/PieView.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using dirvista::CPieView;
using dirvista::SliceNode;

constexpr int kCx = 150;
constexpr int kCy = 150;
constexpr int kRadius = 100;

// Slices laid out as the pie lays them out, given in head order (the order they are laid
// counterclockwise from 3 o'clock); the hit map built from that layout.
class HitFixture {
public:
    explicit HitFixture(const std::vector<std::uint64_t>& headOrder, int radius = kRadius) : m_radius(radius) {
        for (auto size = headOrder.rbegin(); size != headOrder.rend(); ++size)
            m_pie.m_slices.Add(RGB(0, 0, 0), *size, L"T:\\\\s" + std::to_wstring(headOrder.rend() - size - 1));
        m_pie.LayoutSlices(kCx, kCy, radius);
        auto slices = m_pie.m_slices.Traverse();
        m_map.Build(slices.Head(), kCx, kCy, radius, slices.Generation());
        for (const SliceNode* node = slices.Head(); node; node = node->m_pNext) m_ends.push_back(node->m_endAngle);
    }
    // The slice's index from the head, -1 outside.
    int At(POINT point) const {
        int index = -1;
        return m_map.SliceAt(point, &index) ? index : -1;
    }
    // A point at `fraction` of the radius out, at an angle.
    POINT Polar(double angle, double fraction) const {
        return {kCx + static_cast<int>(std::lround(m_radius * fraction * std::cos(angle))),
                kCy - static_cast<int>(std::lround(m_radius * fraction * std::sin(angle)))};
    }
    double End(size_t i) const { return m_ends[i]; }

private:
    int m_radius;
    CPieView m_pie;
    dirvista::PieHitMap m_map;
    std::vector<double> m_ends;
};

struct PointCase {
    const char* name;
    POINT point;
    int expected;
};

// A quarter (s0, 0..pi/2), a quarter (s1, pi/2..pi) and a half (s2, pi..2pi). The layout's
// pi is 3.141592, so each boundary lies a hair before the true angle: a point exactly at
// 12 or 9 o'clock is already in the next slice.
TEST(PieHitMap, PointsOfAPieOfThreeSlices) {
    const HitFixture pie({1, 1, 2});
    const PointCase cases[] = {
        {"centre", {kCx, kCy}, 0},
        {"3 o'clock, inside", {kCx + 99, kCy}, 0},
        {"3 o'clock, on the rim", {kCx + 100, kCy}, 0},
        {"3 o'clock, just outside", {kCx + 101, kCy}, -1},
        {"just below 3 o'clock: the last slice", {kCx + 99, kCy + 1}, 2},
        {"12 o'clock, on the rim: the boundary belongs to the later slice", {kCx, kCy - 100}, 1},
        {"right of 12 o'clock", {kCx + 1, kCy - 90}, 0},
        {"left of 12 o'clock", {kCx - 1, kCy - 90}, 1},
        {"just above 9 o'clock", {kCx - 90, kCy - 1}, 1},
        {"9 o'clock", {kCx - 90, kCy}, 2},
        {"6 o'clock, on the rim", {kCx, kCy + 100}, 2},
        {"6 o'clock, just outside", {kCx, kCy + 101}, -1},
        {"corner of the bounding square", {kCx + 80, kCy + 80}, -1},
        {"inside, near the corner", {kCx + 70, kCy - 70}, 0},
        {"far outside", {-5000, 7000}, -1},
    };
    for (const PointCase& c : cases) EXPECT_EQ(pie.At(c.point), c.expected) << c.name;
}

TEST(PieHitMap, EmptyPieAndZeroRadiusHitNothing) {
    EXPECT_EQ(HitFixture({}).At({kCx, kCy}), -1);
    EXPECT_EQ(HitFixture({5}, 0).At({kCx, kCy}), -1);
    EXPECT_EQ(HitFixture({5}).At({kCx - 50, kCy + 20}), 0);  // a single slice is the disc
}

// A slice thin enough to end on the pixel where the slice before it ended is not drawn; the
// next slice is drawn over its sliver and is what the mouse finds there. A thin slice that
// is drawn (a few pixels wide at a large radius) is found between its own boundaries.
TEST(PieHitMap, ThinSlicesAreFoundWhereTheyAreDrawn) {
    {
        const HitFixture pie({1000000, 1, 1000000});
        const double middle = (pie.End(0) + pie.End(1)) / 2;
        EXPECT_EQ(pie.At(pie.Polar(middle, 0.99)), 2);
        EXPECT_EQ(pie.At(pie.Polar(pie.End(0) - 0.01, 0.9)), 0);
    }
    {
        const HitFixture pie({10000, 20, 10000}, 5000);  // s1 spans about 30 pixels at the rim
        const double middle = (pie.End(0) + pie.End(1)) / 2;
        EXPECT_EQ(pie.At(pie.Polar(middle, 0.999)), 1);
        EXPECT_EQ(pie.At(pie.Polar(pie.End(0) - 0.0005, 0.999)), 0);
        EXPECT_EQ(pie.At(pie.Polar(pie.End(1) + 0.0005, 0.999)), 2);
    }
}

TEST(PieHitMap, TwentyThousandSlicesAreEachFoundInTheMiddle) {
    constexpr int kCount = 20000;
    const HitFixture pie(std::vector<std::uint64_t>(kCount, 7), 100000);
    for (int i : {0, 1, 2, 4999, 10000, 15001, kCount - 2, kCount - 1}) {
        const double start = i == 0 ? 0.0 : pie.End(static_cast<size_t>(i - 1));
        const double middle = (start + pie.End(static_cast<size_t>(i))) / 2;
        EXPECT_EQ(pie.At(pie.Polar(middle, 0.999)), i);
    }
}

TEST(SliceTipText, NameSizeInKilobytesAndShare) {
    constexpr std::uint64_t kVideos = 5734400ULL * 1024;
    const struct {
        std::wstring label;
        std::uint64_t bytes;
        double total;
        std::wstring expected;
    } cases[] = {
        {L"D:\\\\Videos", kVideos, kVideos / 0.342, L"Videos \u2014 5,734,400 KB \u2014 34.2 %"},
        {L"D:\\\\Media\\Music", 1023, 2046, L"Music \u2014 0 KB \u2014 50.0 %"},
        {L"D:\\\\a", 999 * 1024, 999 * 1024, L"a \u2014 999 KB \u2014 100.0 %"},
        {L"D:\\\\a", 1000 * 1024, 3e12, L"a \u2014 1,000 KB \u2014 0.0 %"},
        {L"D:\\\\a", 1ULL << 50, 1ULL << 51, L"a \u2014 1,099,511,627,776 KB \u2014 50.0 %"},
        {L"", 2048, 4096, L" \u2014 2 KB \u2014 50.0 %"},
    };
    for (const auto& c : cases) EXPECT_EQ(dirvista::SliceTipText(c.label, c.bytes, c.total), c.expected);
}

}  // namespace
