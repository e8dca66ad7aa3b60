/*
 * Checks the ownership wrappers. UniqueHandle's close-once rules are traced through traits that
 * record each close instead of closing anything. Static asserts pin which owners convert to their
 * raw handle and which can only be moved. Further tests cover OwnedMutex releasing on Reset,
 * KernelHandle moves, a detached CDC, a borrowed CImageList, and DC guards that put former values
 * back.
 */
#include <gtest/gtest.h>

#include "framework/Controls.h"
#include "framework/Gdi.h"
#include "framework/Handles.h"
#include "support/MutexProbe.h"

#include <type_traits>
#include <vector>

namespace {

// A handle that is a number; closing it is recorded.
struct RecordedTraits {
    using Handle = int;
    // False, so Recorded, like KernelHandle, must be asked with Get() rather than converting to
    // int.
    static constexpr bool kConvertsToHandle = false;
    // Only -1 means no handle, so 0 is a real handle that gets held and closed.
    static constexpr int Invalid() { return -1; }
    static void Close(int h) { closed.push_back(h); }
    // Shared by all tests; the fixture clears it in SetUp so each test sees only its own closes.
    static inline std::vector<int> closed;
};
using Recorded = fw::UniqueHandle<RecordedTraits>;

class UniqueHandleTest : public ::testing::Test {
protected:
    void SetUp() override { RecordedTraits::closed.clear(); }
    const std::vector<int>& Closed() const { return RecordedTraits::closed; }
};

TEST_F(UniqueHandleTest, AHandleIsClosedOnceWhereverItWasMoved) {
    {
        Recorded first(1);
        Recorded second(std::move(first));
        EXPECT_FALSE(first);
        Recorded third;
        third = std::move(second);
        EXPECT_EQ(1, third.Get());
        // Moving through a reference alias makes it a self-move, which must keep handle 1 and
        // close nothing.
        auto& self = third;
        third = std::move(self);
        EXPECT_EQ(1, third.Get()) << "moving onto itself keeps the handle";
        EXPECT_TRUE(Closed().empty());
    }
    EXPECT_EQ(std::vector<int>{1}, Closed());
}

// Trace: holding 1, assigning 2 closes 1; Reset(3) closes 2; Release hands 3 to the caller; the
// empty Reset() then closes nothing.
TEST_F(UniqueHandleTest, TakingAnotherHandleClosesTheOneHeld) {
    Recorded held(1);
    held = Recorded(2);
    EXPECT_EQ(std::vector<int>{1}, Closed());
    held.Reset(3);
    EXPECT_EQ((std::vector<int>{1, 2}), Closed());
    EXPECT_EQ(3, held.Release());
    held.Reset();
    EXPECT_EQ((std::vector<int>{1, 2}), Closed()) << "a released handle is the caller's";
    Recorded zero(0);
    EXPECT_TRUE(zero) << "only Invalid() means none";
}

// GDI owners stand in for their handle in GDI calls; kernel owners must be asked with Get().
static_assert(std::is_convertible_v<const fw::CBrush&, HBRUSH>);
static_assert(!std::is_convertible_v<const fw::KernelHandle&, HANDLE>);
static_assert(!std::is_copy_constructible_v<fw::CFont> && std::is_nothrow_move_constructible_v<fw::CFont>);

TEST(OwnedMutex, IsFreeForAnotherThreadOnceItsOwnerGoes) {
    // The TRUE argument makes this thread the mutex's owner from creation.
    fw::OwnedMutex owner(::CreateMutexW(nullptr, TRUE, nullptr));
    ASSERT_TRUE(owner);
    HANDLE copy = nullptr;
    // A duplicate keeps the mutex object alive after the owner's handle is closed, so its state
    // can still be probed.
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), owner.Get(), ::GetCurrentProcess(), &copy, 0, FALSE,
                                  DUPLICATE_SAME_ACCESS));
    const fw::KernelHandle probe(copy);
    EXPECT_FALSE(testing_support::MutexIsFreeForAnotherThread(probe.Get()));
    // Reset must release ownership as well as close the handle for the probe to find the mutex
    // free.
    owner.Reset();
    // Closing the handle alone would leave the mutex held by this thread until it ends.
    EXPECT_TRUE(testing_support::MutexIsFreeForAnotherThread(probe.Get()));
}

TEST(KernelHandle, AMovedHandleIsClosedWithItsLastOwner) {
    fw::KernelHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    // GetHandleInformation on the raw value shows whether the handle is still open.
    const HANDLE raw = event.Get();
    DWORD flags = 0;
    {
        const fw::KernelHandle moved(std::move(event));
        EXPECT_FALSE(event);
        EXPECT_TRUE(::GetHandleInformation(raw, &flags));
    }
    EXPECT_FALSE(::GetHandleInformation(raw, &flags));
}

TEST(DcHandle, ADetachedMemoryDcLivesUntilItsNewOwnerGoes) {
    HDC raw = nullptr;
    {
        fw::CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // Detach must hand the DC over, so the CDC's destruction at the end of the scope leaves it
        // alive.
        raw = dc.Detach();
    }
    ASSERT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(raw)) << "the CDC let go of it";
    { const fw::DcHandle owner(raw); }
    // GetObjectType returns 0 once DcHandle's destruction has deleted the DC.
    EXPECT_EQ(0u, ::GetObjectType(raw));
}

TEST(ImageList, ABorrowedListOutlivesItsHolder) {
    // ImageListHandle owns the list, while Attach with false only borrows it, so the holder's
    // scope ending must leave it alive.
    const fw::ImageListHandle list(ImageList_Create(16, 16, ILC_COLOR32, 1, 1));
    ASSERT_TRUE(list);
    { fw::CImageList borrowed; borrowed.Attach(list.Get(), false); }
    // Adding to a destroyed list would fail.
    HBITMAP bitmap = ::CreateBitmap(16, 16, 1, 32, nullptr);
    const fw::CBitmap image(bitmap);
    // ImageList_Add returns the index of the first image added, 0 for an empty list, and -1 on
    // failure.
    EXPECT_EQ(0, ImageList_Add(list.Get(), image, nullptr));
}

class DcStateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dc.CreateCompatibleDC(nullptr)); }
    fw::CDC dc;
};

TEST_F(DcStateTest, AttributeGuardsPutTheFormerValuesBack) {
    ::SetBkMode(dc, OPAQUE);
    ::SetTextColor(dc, RGB(1, 2, 3));
    ::SetDCBrushColor(dc, RGB(4, 5, 6));
    {
        const fw::BkModeGuard mode(dc, TRANSPARENT);
        const fw::TextColorGuard text(dc, RGB(10, 20, 30));
        const fw::DcBrushColorGuard brush(dc, RGB(40, 50, 60));
        EXPECT_EQ(TRANSPARENT, ::GetBkMode(dc));
        EXPECT_EQ(RGB(10, 20, 30), ::GetTextColor(dc));
        EXPECT_EQ(RGB(40, 50, 60), ::GetDCBrushColor(dc));
        // Set changes the colour, but Previous still reports the value from before the guard, and
        // that is what gets restored.
        brush.Set(RGB(70, 80, 90));
        EXPECT_EQ(RGB(70, 80, 90), ::GetDCBrushColor(dc));
        EXPECT_EQ(RGB(4, 5, 6), brush.Previous());
    }
    EXPECT_EQ(OPAQUE, ::GetBkMode(dc));
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(dc));
    EXPECT_EQ(RGB(4, 5, 6), ::GetDCBrushColor(dc)) << "the value from before the guard, not the last one set";
}

TEST_F(DcStateTest, SavedStateComesBackWithObjectsAndClipping) {
    HGDIOBJ originalBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
    ::SetTextColor(dc, RGB(1, 2, 3));
    RECT clip{};
    const int clipBefore = ::GetClipBox(dc, &clip);
    const fw::CBrush brush = fw::MakeSolidBrush(RGB(9, 9, 9));
    {
        // Everything changed inside this scope (brush, text colour and clipping) must be undone
        // when the saved state goes.
        const fw::SavedDcState saved(dc);
        ::SelectObject(dc, brush);
        ::SetTextColor(dc, RGB(7, 7, 7));
        ::IntersectClipRect(dc, 0, 0, 0, 0);
        // Clipping to an empty rectangle leaves nothing drawable, so the clip box reports
        // NULLREGION until the state is restored.
        EXPECT_EQ(NULLREGION, ::GetClipBox(dc, &clip));
    }
    EXPECT_EQ(originalBrush, ::GetCurrentObject(dc, OBJ_BRUSH));
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(dc));
    EXPECT_EQ(clipBefore, ::GetClipBox(dc, &clip));
}

}  // namespace
