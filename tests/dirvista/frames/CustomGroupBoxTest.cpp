/*
 * Checks the pixels CCustomGroupBox paints and the state its setters keep. Each test creates an
 * empty dialog from a template, makes a BUTTON group box child sized to the canvas, gives it the
 * dialog's font and subclasses it, then prints its client area onto a Canvas prefilled with
 * magenta so untouched pixels stand out. Expected positions come from the box's 96-DPI sizes
 * scaled by Px, and caption sizes are measured by TextExtent in the box's own LOGFONT, so the
 * checks follow the current DPI and font. Bounds and SamePixels turn canvases into comparable
 * rectangles and equalities.
 */
#include <gtest/gtest.h>

#include "dirvista/frames/CustomGroupBox.h"
#include "framework/Dialog.h"
#include "framework/Dpi.h"
#include "support/Canvas.h"
#include "support/DialogTemplate.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using dirvista::CCustomGroupBox;
using testing_support::Canvas;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(60, 81, 98);
constexpr COLORREF kBand = RGB(107, 124, 140);
// A colour the box is not expected to draw, so any pixel still holding it was never painted.
constexpr COLORREF kUnpainted = RGB(255, 0, 255);
constexpr int kWidth = 200;
constexpr int kHeight = 150;

// The box's sizes are given at 96 DPI and grow with the screen's setting; the same checks
// run at 144 DPI (150 %) in a prefix of their own.
int Px(int pixelsAt96) { return fw::ScaleForDpi(pixelsAt96, fw::WindowDpi(nullptr)); }

// The bounding box of the pixels of one colour in an area; empty when there are none.
RECT Bounds(const Canvas& canvas, COLORREF colour, const RECT& area) {
    // Starts inverted so the first match sets all four sides; with no match left stays at or past
    // right, an empty rectangle.
    RECT bounds{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (canvas.Pixel(x, y) == colour) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                // Right and bottom are exclusive, hence the plus one.
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
    return bounds;
}

bool SamePixels(const Canvas& a, const Canvas& b, const RECT& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// Hosts the boxes as the folder size viewer does: BUTTON group boxes of a dialog, with the
// dialog's font, attached by subclassing.
class CustomGroupBoxTest : public ::testing::Test {
protected:
    // A fatal failure here stops the test before any box is attached.
    void SetUp() override { ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get())); }

    void Attach(CCustomGroupBox& box, const wchar_t* text, bool withFont = true) {
        // Same size as the canvas, so a print covers the whole client area.
        HWND wnd = ::CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0,
                                     kWidth, kHeight, dialog.m_hWnd,
                                     reinterpret_cast<HMENU>(1007), nullptr, nullptr);
        ASSERT_NE(nullptr, wnd);
        // Without this message the control has no font of its own, the case the fontless box
        // checks.
        if (withFont) ::SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(dialog.GetFont()), FALSE);
        ASSERT_TRUE(box.SubclassWindow(wnd));
    }
    // As the main dialog sets its two panes up.
    void AttachViewerStyle(CCustomGroupBox& box, const wchar_t* text) {
        Attach(box, text);
        box.SetHeaderStyle(TRUE);
        box.SetFontSize(10);
        box.SetFontBold(TRUE);
    }
    std::unique_ptr<Canvas> Print(CCustomGroupBox& box) {
        // Prefilled so pixels the paint skips keep kUnpainted.
        auto canvas = std::make_unique<Canvas>(kWidth, kHeight, kUnpainted);
        canvas->PrintWindowClient(box.m_hWnd);
        return canvas;
    }
    // The size of `text` in the box's caption font, measured apart from the box.
    static SIZE TextExtent(const CCustomGroupBox& box, const std::wstring& text) {
        // The 1x1 canvas only supplies a DC; the guard restores the previous font when it goes out
        // of scope.
        Canvas scratch(1, 1);
        fw::CFont font(::CreateFontIndirectW(&box.GetLogFont()));
        fw::SelectGuard guard(scratch.Dc(), font);
        SIZE extent{};
        ::GetTextExtentPoint32W(scratch.Dc(), text.c_str(), static_cast<int>(text.size()), &extent);
        return extent;
    }

    testing_support::EmptyDialogTemplate dialogTemplate;
    fw::CDialog dialog{0};
};

TEST_F(CustomGroupBoxTest, BandStyleAsTheViewerUsesIt) {
    CCustomGroupBox box;
    AttachViewerStyle(box, L"Map");
    const std::unique_ptr<Canvas> canvas = Print(box);
    // Measured with the spaces the box puts round its caption.
    const int th = TextExtent(box, L" Map ").cy;
    const int tw = TextExtent(box, L" Map ").cx;
    // White pixels begin after the leading space, so bounds on the glyphs are offset by this
    // width.
    const int space = TextExtent(box, L" ").cx;

    // A 1-pixel white margin all round.
    EXPECT_EQ(kWidth, canvas->CountColor(kWhite, RECT{0, 0, kWidth, 1}));
    EXPECT_EQ(kWidth, canvas->CountColor(kWhite, RECT{0, kHeight - 1, kWidth, kHeight}));
    EXPECT_EQ(kHeight, canvas->CountColor(kWhite, RECT{0, 0, 1, kHeight}));
    EXPECT_EQ(kHeight, canvas->CountColor(kWhite, RECT{kWidth - 1, 0, kWidth, kHeight}));
    // The outline on (1, 1, W - 1, H - 1): rounded at the top, square at the bottom.
    EXPECT_EQ(kFrame, canvas->Pixel(100, 1));
    EXPECT_EQ(kFrame, canvas->Pixel(1, 80));
    EXPECT_EQ(kFrame, canvas->Pixel(kWidth - 2, 80));
    EXPECT_EQ(kFrame, canvas->Pixel(100, kHeight - 2));
    // The top corner is rounded away, so its pixel keeps the white margin.
    EXPECT_EQ(kWhite, canvas->Pixel(1, 1));
    EXPECT_EQ(kFrame, canvas->Pixel(1, kHeight - 2));
    EXPECT_EQ(kFrame, canvas->Pixel(kWidth - 2, kHeight - 2));
    // The band down to the line at y = 17 + th (at 96 DPI), white below it.
    const int line = 1 + Px(16) + th;
    EXPECT_EQ(kBand, canvas->Pixel(kWidth - 10, 2));
    EXPECT_EQ(kBand, canvas->Pixel(kWidth - 10, line - 1));
    EXPECT_EQ(kBand, canvas->Pixel(5, line - 1));
    // The whole row between the two white margin pixels.
    EXPECT_EQ(kWidth - 2, canvas->CountColor(kFrame, RECT{0, line, kWidth, line + 1}));
    EXPECT_EQ(kWhite, canvas->Pixel(100, line + 1));
    EXPECT_EQ(kWhite, canvas->Pixel(kWidth - 3, kHeight - 3));
    // The caption " Map " in white from x = 33, in the rows 11 to 11 + th (at 96 DPI).
    const int textLeft = 1 + Px(2) + Px(30);
    const int textTop = 1 + Px(10);
    const RECT text = Bounds(*canvas, kWhite, RECT{2, 2, kWidth - 2, line});
    EXPECT_GE(text.left, textLeft + space);
    // Two pixels of slack for the first glyph's side bearing.
    EXPECT_LE(text.left, textLeft + space + 2);
    EXPECT_LE(text.right, textLeft + tw - space);
    EXPECT_GE(text.top, textTop);
    EXPECT_LE(text.bottom, textTop + th);
    // Guards against a few stray white pixels passing for the caption.
    EXPECT_GT(text.bottom - text.top, th / 2);
}

TEST_F(CustomGroupBoxTest, WithoutAnyCaptionTheBandIsSixteenHigh) {
    CCustomGroupBox box;
    AttachViewerStyle(box, L"");
    const std::unique_ptr<Canvas> canvas = Print(box);
    // An empty caption stays empty rather than becoming two spaces.
    EXPECT_EQ(L"", box.GetCaption());
    // With no text the band is 16 pixels at 96 DPI, so the line falls at y = 17.
    const int line = 1 + Px(16);
    EXPECT_EQ(0, canvas->CountColor(kWhite, RECT{2, 2, kWidth - 2, line}));
    EXPECT_EQ(kBand, canvas->Pixel(100, line - 1));
    EXPECT_EQ(kFrame, canvas->Pixel(100, line));
    EXPECT_EQ(kWhite, canvas->Pixel(100, line + 1));
}

TEST_F(CustomGroupBoxTest, CaptionPlacementFollowsTheAlignment) {
    CCustomGroupBox box;
    AttachViewerStyle(box, L"Location");
    const SIZE extent = TextExtent(box, L" Location ");
    const int space = TextExtent(box, L" ").cx;
    // The band's inside, from within the outline down to the line under the caption.
    const RECT band{2, 2, kWidth - 2, 1 + Px(16) + extent.cy};

    struct Case {
        int alignment;
        int boxLeft;  // left of the caption box; the text is drawn 30 pixels further right
        int boxTop;
    };
    // Left sits 10 pixels down; centre and right sit 2 pixels down. Centre splits the inside
    // width, 198 pixels, less the caption width.
    const Case cases[] = {
        {0, 1 + Px(2), 1 + Px(10)},
        {1, 1 + (kWidth - 2 - extent.cx) / 2, 1 + Px(2)},
        {5, 1 + Px(2), 1 + Px(10)},   // anything else is left
        {-1, 1 + Px(2), 1 + Px(10)},
    };
    std::unique_ptr<Canvas> left;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        box.SetAlignment(c.alignment);
        // Values other than 1 (and 2, below) read back as 0.
        EXPECT_EQ(c.alignment == 1 ? 1 : 0, box.GetAlignment());
        std::unique_ptr<Canvas> canvas = Print(box);
        const RECT text = Bounds(*canvas, kWhite, band);
        EXPECT_GE(text.left, c.boxLeft + Px(30) + space);
        EXPECT_LE(text.left, c.boxLeft + Px(30) + space + 2);
        EXPECT_GE(text.top, c.boxTop);
        EXPECT_LE(text.top, c.boxTop + extent.cy / 2);
        EXPECT_LE(text.bottom, c.boxTop + extent.cy);
        // Alignment 0 comes first in the array, so `left` is set before 5 and -1 are compared
        // against it.
        if (c.alignment == 0) {
            left = std::move(canvas);
        } else if (c.alignment != 1) {
            // Unknown alignments must paint exactly as left does.
            EXPECT_TRUE(SamePixels(*left, *canvas, RECT{0, 0, kWidth, kHeight}));
        }
    }
    // Right: 2 pixels below the top like centre; the caption box ends 2 pixels inside the
    // right edge, so the text (30 pixels further right) starts within the last caption width.
    box.SetAlignment(2);
    // Unlike 5, the value 2 is kept as given.
    EXPECT_EQ(2, box.GetAlignment());
    const RECT right = Bounds(*Print(box), kWhite, band);
    EXPECT_GE(right.top, 1 + Px(2));
    EXPECT_LE(right.top, 1 + Px(2) + extent.cy / 2);
    // Only a lower bound: the text starts past the point the right-aligned caption box begins plus
    // the 30-pixel offset.
    EXPECT_GE(right.left, kWidth - 1 - Px(2) - extent.cx + Px(30) + space);
}

TEST_F(CustomGroupBoxTest, APartialRepaintDrawsItsAreaExactlyAsAFullPaint) {
    CCustomGroupBox box;
    AttachViewerStyle(box, L"Map");
    const std::unique_ptr<Canvas> full = Print(box);
    // The clips cover the caption and band, the bottom-right corner, and a strip touching the left
    // edge.
    const RECT clips[] = {{20, 5, 120, 60}, {150, 100, 200, 150}, {0, 10, 40, 30}};
    for (const RECT& clip : clips) {
        SCOPED_TRACE(clip.left);
        Canvas partial(kWidth, kHeight, kUnpainted);
        ::IntersectClipRect(partial.Dc(), clip.left, clip.top, clip.right, clip.bottom);
        partial.PrintWindowClient(box.m_hWnd);
        EXPECT_TRUE(SamePixels(*full, partial, clip));
        const int clipArea = (clip.right - clip.left) * (clip.bottom - clip.top);
        // Every pixel outside the clip must still be unpainted, so nothing is drawn outside it.
        EXPECT_EQ(kWidth * kHeight - clipArea,
                  partial.CountColor(kUnpainted, RECT{0, 0, kWidth, kHeight}));
    }
}

TEST_F(CustomGroupBoxTest, TheCaptionOnceTakenIgnoresLaterWindowTextChanges) {
    struct Case {
        const wchar_t* setByCode;  // null: the first paint adopts the window text
        const wchar_t* expected;
    };
    // Set by code, the caption is padded as given; otherwise the first paint adopts the window
    // text "Map".
    const Case cases[] = {{L"Location", L" Location "}, {nullptr, L" Map "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CCustomGroupBox box;
        AttachViewerStyle(box, L"Map");
        if (c.setByCode) {
            EXPECT_TRUE(box.SetCaptionText(c.setByCode));
        }
        // In the second case this first print is where the caption is taken.
        const std::unique_ptr<Canvas> before = Print(box);
        EXPECT_EQ(c.expected, box.GetCaption());
        // Changing the window text afterwards must change neither the caption nor the pixels.
        box.SetWindowText(L"Something else");
        const std::unique_ptr<Canvas> after = Print(box);
        EXPECT_EQ(c.expected, box.GetCaption());
        EXPECT_TRUE(SamePixels(*before, *after, RECT{0, 0, kWidth, kHeight}));
        ::DestroyWindow(box.m_hWnd);
    }
}

TEST_F(CustomGroupBoxTest, ThePlainStyleShowsTheWholeCaptionInTheGapOfTheTopEdge) {
    CCustomGroupBox band;
    AttachViewerStyle(band, L"Map");
    CCustomGroupBox plain;
    Attach(plain, L"Map");
    plain.SetFontSize(10);
    plain.SetFontBold(TRUE);
    const std::unique_ptr<Canvas> bandCanvas = Print(band);
    const std::unique_ptr<Canvas> plainCanvas = Print(plain);
    // Plain has the band box's size and weight set, so both measure the same caption font.
    const SIZE extent = TextExtent(plain, L" Map ");

    // The same caption, whole: the band's caption box at (33, 11), the gap at (11, 1) (at
    // 96 DPI).
    const POINT bandText{1 + Px(2) + Px(30), 1 + Px(10)};
    // 11 at 96 DPI, the x of the gap in the top edge.
    const int gap = 1 + Px(10);
    // Pixel for pixel, the plain caption must equal the band caption's box.
    for (int y = 0; y < extent.cy; ++y)
        for (int x = 0; x < extent.cx; ++x)
            ASSERT_EQ(bandCanvas->Pixel(bandText.x + x, bandText.y + y), plainCanvas->Pixel(gap + x, 1 + y))
                << x << "," << y;
    EXPECT_GT(plainCanvas->CountColor(kWhite, RECT{gap, 1, gap + extent.cx, 1 + extent.cy}), 0);
    // The top edge runs through the middle of the caption, on both sides of the gap.
    const int edge = 1 + extent.cy / 2;
    EXPECT_EQ(kFrame, plainCanvas->Pixel(gap - 1, edge));
    EXPECT_EQ(kFrame, plainCanvas->Pixel(gap + extent.cx, edge));
    EXPECT_EQ(kFrame, plainCanvas->Pixel(1, 80));
    // The plain style has no band; its inside stays white.
    EXPECT_EQ(kWhite, plainCanvas->Pixel(100, 80));
}

TEST_F(CustomGroupBoxTest, AttachingAddsClippingAndTakesTheControlsFont) {
    CCustomGroupBox subclassed;
    Attach(subclassed, L"Map");
    CCustomGroupBox created;
    // Created directly and never sent WM_SETFONT, so like the fontless box it ends up with the
    // system font.
    ASSERT_TRUE(created.Create(L"Location", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                               RECT{0, 0, kWidth, kHeight}, dialog.m_hWnd, 1008));
    CCustomGroupBox fontless;
    Attach(fontless, L"Map", false);

    LOGFONTW dialogFont{};
    ::GetObjectW(dialog.GetFont(), sizeof(dialogFont), &dialogFont);
    LOGFONTW systemFont{};
    ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(systemFont), &systemFont);

    const struct {
        CCustomGroupBox* box;
        const wchar_t* face;
    } cases[] = {{&subclassed, dialogFont.lfFaceName}, {&created, systemFont.lfFaceName},
                 {&fontless, systemFont.lfFaceName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->GetWindowText());
        const DWORD style = c.box->GetStyle();
        // Attaching, either way, adds both clipping styles and BS_ICON.
        EXPECT_EQ(static_cast<DWORD>(WS_CLIPCHILDREN | WS_CLIPSIBLINGS | BS_ICON),
                  style & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS | BS_ICON));
        // The button type stays group box despite the added bits.
        EXPECT_EQ(static_cast<DWORD>(BS_GROUPBOX), style & BS_TYPEMASK);
        EXPECT_STREQ(c.face, c.box->GetLogFont().lfFaceName);
    }
}

TEST_F(CustomGroupBoxTest, FontSettersChangeTheCaptionFont) {
    CCustomGroupBox box;
    Attach(box, L"Map");
    // Any nonzero BOOL, negative included, means bold.
    for (BOOL bold : {1, 5, -1}) {
        box.SetFontBold(bold);
        EXPECT_EQ(FW_BOLD, box.GetLogFont().lfWeight) << bold;
    }
    box.SetFontBold(FALSE);
    EXPECT_EQ(FW_NORMAL, box.GetLogFont().lfWeight);

    int dpi = 0;
    {
        fw::CClientDC screen(nullptr);
        dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    }
    box.SetFontSize(10);
    // Points to a negative character height: MulDiv(100, 96, 720) rounds 13.33 to 13, hence -13 at
    // 96 DPI.
    EXPECT_EQ(-::MulDiv(100, dpi, 720), box.GetLogFont().lfHeight);
    if (dpi == 96) {
        EXPECT_EQ(-13, box.GetLogFont().lfHeight);
    }
    EXPECT_EQ(0, box.GetLogFont().lfWidth);

    // A 40-character name is cut to LF_FACESIZE - 1 characters so the terminator fits.
    box.SetFontName(std::wstring(40, L'F'), ANSI_CHARSET);
    EXPECT_EQ(std::wstring(LF_FACESIZE - 1, L'F'), box.GetLogFont().lfFaceName);
    box.SetFontName(L"Tahoma", DEFAULT_CHARSET);
    EXPECT_STREQ(L"Tahoma", box.GetLogFont().lfFaceName);
    EXPECT_EQ(DEFAULT_CHARSET, box.GetLogFont().lfCharSet);

    // Without a window there is no caption to set.
    CCustomGroupBox unattached;
    // An unattached box refuses the caption and keeps it empty.
    EXPECT_FALSE(unattached.SetCaptionText(L"Map"));
    EXPECT_EQ(L"", unattached.GetCaption());
}

}  // namespace
