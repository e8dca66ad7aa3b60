#include "dirvista/pie/PieView.h"

#include <algorithm>
#include <cmath>
#include <commctrl.h>

namespace dirvista {

namespace {
// Six decimals, not full-precision pi: the last slice then ends just short of a full turn,
// at (cx + r - 1, cy), on the same ray as the start point, and GDI's Pie draws a whole
// ellipse for two radial points on one ray. A single slice relies on that to be a disc.
constexpr double kPi = 3.141592;

constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
}  // namespace

PieGeometry PieGeometry::FromClient(const RECT& client) {
    const RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    const int width = inner.right - inner.left;
    const int height = inner.bottom - inner.top;
    return {inner.left + width / 2, inner.top + height / 2, std::min(width, height) / 2};
}

CPieView::~CPieView() {
    if (m_hTip && ::IsWindow(m_hTip)) ::DestroyWindow(m_hTip);
}

bool CPieView::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    static constexpr fw::Route routes[] = {
        fw::OnMessage<&CPieView::OnPaint>(WM_PAINT),
        fw::OnSize<&CPieView::OnSize>(),
        fw::OnMessage<&CPieView::OnPrintClient>(WM_PRINTCLIENT),
        // A static control lets the mouse through to the window below it.
        fw::OnMessage<&CPieView::OnNcHitTest>(WM_NCHITTEST),
        fw::OnMessage<&CPieView::OnDestroy>(WM_DESTROY),
    };
    if ((msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) && OnMouse(msg, wp, lp, result))
        return true;
    return fw::Dispatch(*this, routes, msg, wp, lp, result) ||
           fw::CStatic::OnWndMsg(msg, wp, lp, result);
}

bool CPieView::OnDestroy(WPARAM, LPARAM, LRESULT&) {
    if (m_hTip && ::IsWindow(m_hTip)) ::DestroyWindow(m_hTip);
    m_hTip = nullptr;
    return false;
}

bool CPieView::SliceAt(POINT client, SliceHit& hit) {
    if (!m_hWnd) return false;
    const PieGeometry pie = PieGeometry::FromClient(GetClientRect());
    SliceList::Traversal slices = m_slices.Traverse();
    // Laid out again only when the slices or the size changed since the last paint.
    if (!m_hitMap.IsFor(pie.cx, pie.cy, pie.radius, slices.Generation())) {
        Layout(slices.Head(), pie);
        m_hitMap.Build(slices.Head(), pie.cx, pie.cy, pie.radius, slices.Generation());
    }
    const SliceNode* slice = m_hitMap.SliceAt(client, &hit.index);
    if (!slice) return false;
    hit.label = slice->m_pLabel ? *slice->m_pLabel : std::wstring();
    hit.size = slice->m_size;
    hit.totalSize = m_hitMap.TotalSize();
    return true;
}

bool CPieView::OnMouse(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    const POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    if (m_hTip) {
        MSG relayed{m_hWnd, msg, wp, lp, static_cast<DWORD>(::GetMessageTime()), {}};
        ::GetCursorPos(&relayed.pt);
        ::SendMessageW(m_hTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    if (msg == WM_LBUTTONUP) return false;
    SliceHit hit;
    const bool bOnSlice = SliceAt(at, hit);
    if (msg == WM_MOUSEMOVE) {
        ShowTip(bOnSlice ? SliceTipText(hit.label, hit.size, hit.totalSize) : std::wstring());
        return false;
    }
    if (!bOnSlice) return false;
    m_strClickedPath = hit.label;
    ::SendMessageW(::GetParent(m_hWnd), WM_PIE_SLICE_CLICKED, static_cast<WPARAM>(hit.index), 0);
    result = 0;
    return true;
}

void CPieView::MakeTip() {
    m_hTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                               nullptr, nullptr);
    if (!m_hTip) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    tool.lpszText = const_cast<wchar_t*>(L"");
    ::SendMessageW(m_hTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The tool is the whole control; its text follows the slice under the mouse. An empty text
// (outside the disc) shows no tip.
void CPieView::ShowTip(const std::wstring& text) {
    if (text == m_strTip) return;
    m_strTip = text;
    if (!m_hTip) MakeTip();
    if (!m_hTip) return;
    if (text.empty()) ::SendMessageW(m_hTip, TTM_POP, 0, 0);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    tool.lpszText = const_cast<wchar_t*>(m_strTip.c_str());
    ::SendMessageW(m_hTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CPieView::OnPaint() {
    fw::CPaintDC dc(m_hWnd);
    DrawPie(&dc);
}

void CPieView::OnSize(UINT, int, int) {
    Default();
    RedrawWindow(kRedrawNow);
}

LRESULT CPieView::OnPrintClient(WPARAM wp, LPARAM) {
    PaintPie(reinterpret_cast<HDC>(wp), GetClientRect());
    return 0;
}

BOOL CPieView::DrawPie(fw::CDC* dc) {
    PaintPie(dc->m_hDC, GetClientRect());
    return TRUE;
}

void CPieView::PaintPie(HDC dc, const RECT& client) {
    {
        fw::CBrush white = fw::MakeSolidBrush(RGB(255, 255, 255));
        ::FillRect(dc, &client, white);
    }
    const PieGeometry pie = PieGeometry::FromClient(client);

    // The scan worker adds slices meanwhile; it waits until the layout and the drawing are
    // done with the nodes.
    SliceList::Traversal slices = m_slices.Traverse();
    Layout(slices.Head(), pie);
    m_hitMap.Build(slices.Head(), pie.cx, pie.cy, pie.radius, slices.Generation());

    // Every slice is outlined with the same black pen and filled through the DC brush, so a
    // paint costs one GDI object whatever the number of slices.
    fw::CPen pen = fw::MakePen(PS_SOLID, 1, RGB(0, 0, 0));
    fw::SelectGuard penGuard(dc, pen);
    fw::SelectGuard brushGuard(dc, ::GetStockObject(DC_BRUSH));
    const fw::DcBrushColorGuard brushColour(dc, RGB(0, 0, 0));

    const RECT box{pie.cx - pie.radius, pie.cy - pie.radius, pie.cx + pie.radius,
                   pie.cy + pie.radius};
    POINT previous{pie.cx + pie.radius, pie.cy};
    for (const SliceNode* slice = slices.Head(); slice; slice = slice->m_pNext) {
        // A slice that ends on the pixel where the previous one ended would have both radial
        // points on one ray, and Pie would then fill the whole circle with it.
        if (slice->m_ptEnd.x == previous.x && slice->m_ptEnd.y == previous.y) continue;
        brushColour.Set(slice->m_colour);
        ::Pie(dc, box.left, box.top, box.right, box.bottom, previous.x, previous.y,
              slice->m_ptEnd.x, slice->m_ptEnd.y);
        previous = slice->m_ptEnd;
    }
}

BOOL CPieView::LayoutSlices(int cx, int cy, int radius) {
    SliceList::Traversal slices = m_slices.Traverse();
    Layout(slices.Head(), {cx, cy, radius});
    m_hitMap.Build(slices.Head(), cx, cy, radius, slices.Generation());
    return TRUE;
}

void CPieView::Layout(SliceNode* head, const PieGeometry& geometry) {
    // Summed in floating point: 64-bit sizes of a few huge folders would wrap an integer sum,
    // down to 0, and the shares would divide by zero.
    double totalSize = 0.0;
    for (SliceNode* slice = head; slice; slice = slice->m_pNext) {
        if (slice->m_size == 0) slice->m_size = 1;  // an empty folder keeps a sliver
        totalSize += static_cast<double>(slice->m_size);
    }
    if (!head || !(totalSize > 0.0)) return;

    const double radius = static_cast<double>(geometry.radius);
    double angle = 0.0;
    for (SliceNode* slice = head; slice; slice = slice->m_pNext) {
        const double size = static_cast<double>(slice->m_size);
        angle += ((size + size) * kPi) / totalSize;
        slice->m_endAngle = angle;
        // Truncation toward zero, not rounding; y grows downwards on screen, so subtracting
        // the sine lays the angles counterclockwise, the direction Pie draws its arc in.
        slice->m_ptEnd.x = geometry.cx + static_cast<int>(radius * std::cos(angle));
        slice->m_ptEnd.y = geometry.cy - static_cast<int>(radius * std::sin(angle));
    }
}

}  // namespace dirvista
