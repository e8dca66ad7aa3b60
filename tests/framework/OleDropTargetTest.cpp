/*
 * Tests COleDropTarget, which turns IDropTarget calls into virtual callbacks, and COleDataSource's
 * IDataObject, as well as lifetimes that follow COM reference counts for both. RecordingTarget
 * logs each callback and returns the offer and drop result a test sets. The fixture registers it
 * on a dialog moved to 100,50, so screen and client coordinates differ. The Drop helper calls the
 * interface's DragEnter and then Drop directly, with no real drag loop. Each test decides both
 * what the target offers and what the source allows.
 */
#include <gtest/gtest.h>

#include "framework/Dialog.h"
#include "framework/OleDataSource.h"
#include "framework/OleDropTarget.h"
#include "framework/RefPtr.h"
#include "support/DialogTemplate.h"

#include <string>
#include <vector>

namespace {

// Records what the OLE callbacks turn into.
class RecordingTarget : public fw::COleDropTarget {
public:
    // Scripted answers: offer is returned from enter and over, dropResult from OnDrop; droppedWith
    // records the effect OnDrop was handed.
    fw::DropEffect offer = DROPEFFECT_COPY;
    BOOL dropResult = TRUE;
    std::vector<std::string> calls;
    POINT lastPoint{};
    fw::DropEffect droppedWith = 0;

    fw::DropEffect OnDragEnter(HWND, IDataObject*, DWORD, POINT point) override {
        calls.push_back("enter");
        lastPoint = point;
        return offer;
    }
    fw::DropEffect OnDragOver(HWND, IDataObject* data, DWORD, POINT point) override {
        // IDropTarget::DragOver carries no data object, so "over" with data shows the framework
        // handed on the one it got at DragEnter.
        calls.push_back(data ? "over" : "over without data");
        lastPoint = point;
        return offer;
    }
    BOOL OnDrop(HWND, IDataObject*, fw::DropEffect effect, POINT) override {
        calls.push_back("drop");
        droppedWith = effect;
        return dropResult;
    }
    void OnDragLeave(HWND) override { calls.push_back("leave"); }
};

class OleDropTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
        ::SetWindowPos(dialog.m_hWnd, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // TearDown revokes before destroying the window and before OleUninitialize, the reverse
        // order of these steps.
        ASSERT_TRUE(target.Register(dialog.m_hWnd));
    }
    void TearDown() override {
        target.Revoke();
        ::DestroyWindow(dialog.m_hWnd);
        ::OleUninitialize();
    }
    DWORD Drop(DWORD allowed) {
        IDropTarget* sink = target.GetInterface();
        DWORD effect = allowed;
        sink->DragEnter(data.GetInterface(), MK_LBUTTON, POINTL{0, 0}, &effect);
        // DragEnter overwrote effect with its own answer, so the source's allowed effects are set
        // again for the drop.
        effect = allowed;
        sink->Drop(data.GetInterface(), 0, POINTL{0, 0}, &effect);
        return effect;
    }

    testing_support::EmptyDialogTemplate dialogTemplate;
    fw::CDialog dialog{0};
    RecordingTarget target;
    fw::COleDataSource data;
};

TEST_F(OleDropTargetTest, PointsArriveInClientCoordinates) {
    POINT origin{0, 0};
    ::ClientToScreen(dialog.m_hWnd, &origin);
    DWORD effect = DROPEFFECT_COPY;
    // Screen coordinates 7,9 past the client origin must arrive at OnDragEnter as the client point
    // 7,9.
    target.GetInterface()->DragEnter(data.GetInterface(), 0, POINTL{origin.x + 7, origin.y + 9}, &effect);
    EXPECT_EQ(7, target.lastPoint.x);
    EXPECT_EQ(9, target.lastPoint.y);
    target.GetInterface()->DragOver(0, POINTL{origin.x + 1, origin.y + 2}, &effect);
    EXPECT_EQ(1, target.lastPoint.x);
    EXPECT_EQ(2, target.lastPoint.y);
    target.GetInterface()->DragLeave();
    EXPECT_EQ((std::vector<std::string>{"enter", "over", "leave"}), target.calls);
}

// Drop calls OnDragOver once more before deciding, which is why "over" appears in every case even
// though the helper sends no DragOver.
TEST_F(OleDropTargetTest, ADropAsksForTheEffectOnceMoreAndLimitsItToWhatTheSourceAllows) {
    struct Case {
        const char* name;
        fw::DropEffect offer;
        DWORD allowed;
        BOOL dropResult;
        DWORD result;
        std::vector<std::string> calls;
    };
    // Traces: "taken" offers copy from copy|move and ends with copy. "not taken" has OnDrop return
    // FALSE and ends with none. "refused" offers none, so OnDrop is skipped and a leave is sent.
    // "not allowed by the source" offers copy while only move is allowed, so the overlap is empty
    // and a leave is sent instead of a drop.
    const Case cases[] = {
        {"taken", DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, TRUE, DROPEFFECT_COPY, {"enter", "over", "drop"}},
        {"not taken", DROPEFFECT_COPY, DROPEFFECT_COPY, FALSE, DROPEFFECT_NONE, {"enter", "over", "drop"}},
        {"refused", DROPEFFECT_NONE, DROPEFFECT_COPY, TRUE, DROPEFFECT_NONE, {"enter", "over", "leave"}},
        {"not allowed by the source", DROPEFFECT_COPY, DROPEFFECT_MOVE, TRUE, DROPEFFECT_NONE,
         {"enter", "over", "leave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.calls.clear();
        target.offer = c.offer;
        target.dropResult = c.dropResult;
        EXPECT_EQ(c.result, Drop(c.allowed));
        EXPECT_EQ(c.calls, target.calls);
        // OnDrop only runs when the result is non-zero, so droppedWith is only checked then;
        // otherwise it holds a value from an earlier case.
        if (c.result) {
            EXPECT_EQ(c.offer, target.droppedWith);
        }
    }
}

TEST(OleDataSource, ServesCopiesOfItsBlocksAndDescribesOnlyWhatItHolds) {
    fw::COleDataSource source;
    // GHND gives a zeroed movable block of 3 bytes; only byte 1 is set, so a served copy can be
    // checked for both size and content.
    HGLOBAL block = ::GlobalAlloc(GHND, 3);
    static_cast<char*>(::GlobalLock(block))[1] = 42;
    ::GlobalUnlock(block);
    source.CacheGlobalData(CF_TEXT, block);
    IDataObject* data = source.GetInterface();

    FORMATETC text{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    FORMATETC other{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Same format but a medium the source does not hold, so the format alone is not enough to
    // answer S_OK.
    FORMATETC wrongMedium{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    EXPECT_EQ(S_OK, data->QueryGetData(&text));
    EXPECT_NE(S_OK, data->QueryGetData(&other));
    EXPECT_NE(S_OK, data->QueryGetData(&wrongMedium));

    STGMEDIUM medium{};
    ASSERT_EQ(S_OK, data->GetData(&text, &medium));
    // GetData must hand out a new block, not the cached one, because ReleaseStgMedium frees what
    // it was given.
    EXPECT_NE(block, medium.hGlobal);
    EXPECT_EQ(3u, ::GlobalSize(medium.hGlobal));
    EXPECT_EQ(42, static_cast<char*>(::GlobalLock(medium.hGlobal))[1]);
    ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);

    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(S_OK, data->EnumFormatEtc(DATADIR_GET, &formats));
    FORMATETC listed[2]{};
    ULONG fetched = 0;
    // Asking for two formats when only CF_TEXT was cached must fetch exactly one.
    formats->Next(2, listed, &fetched);
    formats->Release();
    ASSERT_EQ(1u, fetched);
    EXPECT_EQ(CF_TEXT, listed[0].cfFormat);
}

// --- lifetimes follow the reference count ---

// Counts its own destruction.
template <class Base>
class Watched : public Base {
public:
    // Sets *destroyed from the destructor; the flag must outlive the object, and Base's destructor
    // must be virtual for the override to compile.
    explicit Watched(bool* destroyed) : m_destroyed(destroyed) {}
    ~Watched() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

// A drop target that keeps the data object after the drop, as the shell's may, and reads it
// once the drag is long over.
TEST(OleDataSource, LivesWhileADropTargetKeepsItAndGoesWithTheLastReference) {
    bool destroyed = false;
    IDataObject* kept = nullptr;
    {
        // MakeRef gives the RefPtr one reference; the AddRef below plays a drop target keeping its
        // own.
        const auto source = fw::MakeRef<Watched<fw::COleDataSource>>(&destroyed);
        HGLOBAL block = ::GlobalAlloc(GHND, 4);
        static_cast<char*>(::GlobalLock(block))[2] = 7;
        ::GlobalUnlock(block);
        source->CacheGlobalData(CF_TEXT, block);
        kept = source->GetInterface();
        kept->AddRef();
    }
    // At the end of the scope the RefPtr let go, but the extra reference keeps the object and its
    // cached block alive.
    ASSERT_FALSE(destroyed) << "the target's reference keeps it";
    FORMATETC text{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    ASSERT_EQ(S_OK, kept->GetData(&text, &medium));
    EXPECT_EQ(7, static_cast<char*>(::GlobalLock(medium.hGlobal))[2]);
    ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    // Release returning 0 means this was the last reference, and the object must be destroyed by
    // it.
    EXPECT_EQ(0u, kept->Release());
    EXPECT_TRUE(destroyed);
}

// OLE (or a drag still running) holds the target after its owner revoked it and let go: the
// calls that still come reach a living object, without a window, and the last Release
// deletes it.
TEST(OleDropTargetLifetime, OutlivesItsOwnerWhileReferencedAndGoesWithTheLastReference) {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    {
        testing_support::EmptyDialogTemplate dialogTemplate;
        fw::CDialog dialog{0};
        ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
        bool destroyed = false;
        IDropTarget* held = nullptr;
        Watched<RecordingTarget>* seen = nullptr;
        {
            // The owner's RefPtr and the AddRef on the interface are two separate references to
            // one object.
            auto owner = fw::MakeRef<Watched<RecordingTarget>>(&destroyed);
            ASSERT_TRUE(owner->Register(dialog.m_hWnd));
            seen = owner.Get();
            held = owner->GetInterface();
            held->AddRef();
            // After revoking, the owner's reference goes at the end of the scope, leaving only
            // `held`.
            owner->Revoke();
        }
        ASSERT_FALSE(destroyed);
        ::DestroyWindow(dialog.m_hWnd);
        const auto data = fw::MakeRef<fw::COleDataSource>();
        DWORD effect = DROPEFFECT_COPY;
        // The window is already destroyed, so these calls must still succeed with no registered
        // window to convert points for.
        EXPECT_EQ(S_OK, held->DragOver(0, POINTL{1, 1}, &effect));
        effect = DROPEFFECT_COPY;
        EXPECT_EQ(S_OK, held->Drop(data->GetInterface(), 0, POINTL{1, 1}, &effect));
        EXPECT_EQ(nullptr, seen->GetRegisteredWindow());
        // The last Release must delete the target, which `destroyed` confirms.
        EXPECT_EQ(0u, held->Release());
        EXPECT_TRUE(destroyed);
    }
    ::OleUninitialize();
}

}  // namespace
