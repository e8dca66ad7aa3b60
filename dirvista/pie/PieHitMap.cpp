#include "dirvista/pie/PieHitMap.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace dirvista {

void PieHitMap::Build(const SliceNode* head, int cx, int cy, int radius, unsigned generation) {
    m_spans.clear();
    m_cx = cx;
    m_cy = cy;
    m_radius = radius;
    m_nGeneration = generation;
    m_bBuilt = true;
    m_totalSize = 0.0;
    // The same walk as the painting: a slice ending where the previous drawn one ended is
    // skipped.
    POINT previous{cx + radius, cy};
    int index = 0;
    for (const SliceNode* slice = head; slice; slice = slice->m_pNext, ++index) {
        m_totalSize += static_cast<double>(slice->m_size);
        if (slice->m_ptEnd.x == previous.x && slice->m_ptEnd.y == previous.y) continue;
        m_spans.push_back({slice->m_endAngle, index, slice});
        previous = slice->m_ptEnd;
    }
}

const SliceNode* PieHitMap::SliceAt(POINT point, int* index) const {
    if (m_spans.empty() || m_radius <= 0) return nullptr;
    const double dx = static_cast<double>(point.x) - m_cx;
    const double dy = static_cast<double>(m_cy) - point.y;  // y grows downwards on screen
    if (dx * dx + dy * dy > static_cast<double>(m_radius) * m_radius) return nullptr;
    double angle = std::atan2(dy, dx);
    if (angle < 0.0) angle += 2.0 * 3.14159265358979323846;
    // The first slice whose end lies beyond the point's angle. The last slice ends a hair
    // short of a full turn; what is beyond it is still drawn in its colour.
    auto span = std::upper_bound(m_spans.begin(), m_spans.end(), angle,
                                 [](double a, const Span& s) { return a < s.endAngle; });
    if (span == m_spans.end()) --span;
    if (index) *index = span->index;
    return span->slice;
}

std::wstring SliceTipText(const std::wstring& label, std::uint64_t bytes, double totalSize) {
    const size_t slash = label.find_last_of(L'\\');
    std::wstring text = slash == std::wstring::npos || slash + 1 == label.size() ? label : label.substr(slash + 1);

    std::wstring digits = std::to_wstring(bytes >> 10);
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, L',');
    text += L" \u2014 ";
    text += digits;
    text += L" KB \u2014 ";

    const double share = totalSize > 0.0 ? static_cast<double>(bytes) * 100.0 / totalSize : 0.0;
    wchar_t percent[32] = {};
    _snwprintf(percent, 31, L"%.1f %%", share);
    text += percent;
    return text;
}

}  // namespace dirvista
