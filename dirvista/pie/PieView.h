#pragma once
// The pie chart of the folder size viewer: one wedge per slice of its slice list, laid
// counterclockwise from 3 o'clock, newest slice first, each wedge's angle proportional to
// the slice's size. Draws nothing else (no labels, legend or frame).
#include "dirvista/pie/PieHitMap.h"
#include "dirvista/pie/SliceList.h"
#include "framework/Controls.h"
#include "framework/Gdi.h"

#include <string>

namespace dirvista {

// Sent to the pie's parent when a slice is clicked; ClickedSlicePath tells which.
inline constexpr UINT WM_PIE_SLICE_CLICKED = WM_APP + 0x134;

// Where the pie sits in a client rectangle: 1 pixel in from every side, centred, with the
// radius of the largest circle that fits. Integer divisions truncate toward zero.
struct PieGeometry {
    int cx = 0;
    int cy = 0;
    int radius = 0;

    static PieGeometry FromClient(const RECT& client);
};

class CPieView : public fw::CStatic {
public:
    CPieView() = default;
    ~CPieView() override;

    // Paints the white background and the slices into `dc`, sized to this control's client
    // area. Always TRUE.
    BOOL DrawPie(fw::CDC* dc);
    // The painting itself, for any device context and client rectangle.
    void PaintPie(HDC dc, const RECT& client);
    // Stores 1 in place of every zero size and computes each slice's end angle and end
    // point on the circle of the given centre and radius. Always TRUE.
    BOOL LayoutSlices(int cx, int cy, int radius);

    // The slice under a client point, as the pie is laid out in its client area now, with
    // its label and size and the total of all sizes. False outside the disc.
    struct SliceHit {
        int index = -1;  // position from the list's head
        std::wstring label;
        std::uint64_t size = 0;
        double totalSize = 0.0;
    };
    bool SliceAt(POINT client, SliceHit& hit);

    // The text of the slice under the mouse (empty outside the pie) and the tooltip that
    // shows it.
    const std::wstring& TipText() const { return m_strTip; }
    HWND TipWindow() const { return m_hTip; }
    // The folder of the slice last clicked.
    const std::wstring& ClickedSlicePath() const { return m_strClickedPath; }

    // Filled and cleared as a scan reports, and read by the layout and the paint: all on
    // the window's own thread.
    SliceList m_slices;

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    LRESULT OnNcHitTest(WPARAM, LPARAM) { return HTCLIENT; }
    bool OnMouse(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    bool OnDestroy(WPARAM, LPARAM, LRESULT&);
    void ShowTip(const std::wstring& text);
    void MakeTip();

    PieHitMap m_hitMap;
    HWND m_hTip = nullptr;
    std::wstring m_strTip;
    std::wstring m_strClickedPath;

    static void Layout(SliceNode* head, const PieGeometry& geometry);
};

}  // namespace dirvista
