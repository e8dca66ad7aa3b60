#include <gtest/gtest.h>

#include "dirvista/scan/ScanLock.h"
#include "dirvista/scan/ScanSession.h"
#include "dirvista/scan/WalkGate.h"
#include "support/Fixture.h"
#include "support/Pump.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using dirvista::ScanSession;
using dirvista_tests::WalkGate;
using testing_support::FixtureTree;
using testing_support::PumpPending;
using testing_support::PumpUntil;

// What the session showed, in order. Progress steps and repaints come at a pace that depends
// on timing, so they are counted apart from the events whose order is the behaviour.
struct RecordingView : dirvista::ScanView {
    struct Event {
        std::wstring what;
        size_t index = 0;
        std::wstring path;
        ULONGLONG bytes = 0;
        bool operator==(const Event&) const = default;
    };

    void OnScanStarted(const std::wstring& folderPath, size_t folderCount) override {
        events.push_back({L"started", folderCount, folderPath, 0});
    }
    void AddSlice(size_t index, const std::wstring& path, ULONGLONG bytes) override {
        events.push_back({L"slice", index, path, bytes});
    }
    void AddRow(size_t index, size_t folderCount, const std::wstring& path, ULONGLONG bytes) override {
        EXPECT_EQ(folderCount, expectedRowCount);
        events.push_back({L"row", index, path, bytes});
        rowsHeld = true;
    }
    void StepProgress(size_t count) override { steps += count; }
    void RepaintPie() override {}
    bool ShowNewRows() override { return std::exchange(rowsHeld, false); }
    void OnScanFinished() override { events.push_back({L"finished", 0, {}, 0}); }

    bool Finished() const { return !events.empty() && events.back().what == L"finished"; }

    std::vector<Event> events;
    size_t expectedRowCount = 0;
    size_t steps = 0;
    bool rowsHeld = false;
};

// The window a session's workers wake and whose timers it uses; it hands those messages to
// the session as a window's procedure does.
class SessionHost {
public:
    SessionHost() : session(view) {
        static const ATOM kClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &SessionHost::Procedure;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"ScanSessionTestHost";
            return ::RegisterClassW(&wc);
        }();
        window = ::CreateWindowExW(0, MAKEINTATOM(kClass), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&session));
        session.Attach(window);
    }
    ~SessionHost() {
        session.Shutdown(INFINITE);
        ::DestroyWindow(window);
    }

    RecordingView view;
    ScanSession session;
    HWND window = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* session = reinterpret_cast<ScanSession*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
        if (session && msg == dirvista::WM_SCAN_REPORT) {
            session->OnScanReport(lp);
            return 0;
        }
        if (session && msg == WM_TIMER && session->OnTimer(wp)) return 0;
        return ::DefWindowProcW(wnd, msg, wp, lp);
    }
};

class ScanSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.File(L"a\\x\\f", 5000);
        fixture.File(L"a\\y\\f", 100);
        fixture.File(L"b\\f", 3072);
        fixture.Folder(L"c");
    }
    std::vector<std::wstring> Subfolders() const {
        return {fixture.Path(L"a"), fixture.Path(L"b"), fixture.Path(L"c")};
    }
    // Lets every worker end and handles all it reported.
    void Settle(SessionHost& host) {
        ASSERT_TRUE(PumpUntil([&] { return host.session.PendingCount() == 0; }, 60000));
        PumpPending();
    }

    FixtureTree fixture;
};

TEST_F(ScanSessionTest, ReportsReachTheViewInScanOrder) {
    SessionHost host;
    host.view.expectedRowCount = 3;
    ASSERT_TRUE(host.session.Start(fixture.Root(), Subfolders()));
    // Not scanning once the end is taken and the worker has returned. (A worker that ends
    // before its first wake-up is handled has not been followed yet either: the end itself
    // is waited for.)
    ASSERT_TRUE(PumpUntil([&] { return host.view.Finished() && !host.session.IsScanning(); }, 60000));

    using Event = RecordingView::Event;
    const std::vector<std::wstring> paths = Subfolders();
    const std::vector<Event> expected = {
        {L"started", 3, fixture.Root(), 0},
        {L"slice", 0, paths[0], 5100}, {L"row", 0, paths[0], 5100},
        {L"slice", 1, paths[1], 3072}, {L"row", 1, paths[1], 3072},
        {L"slice", 2, paths[2], 0},    {L"row", 2, paths[2], 0},
        {L"finished", 0, {}, 0},
    };
    EXPECT_EQ(host.view.events, expected);
    // One step per direct subfolder of each measured folder (x and y of a), all applied by
    // the end.
    EXPECT_EQ(host.view.steps, 2u);
    EXPECT_FALSE(dirvista::IsScanMarkerPresent());
}

// A small folder can be measured before the window takes the first report. Its scan runs
// until the window has shown what was measured: a caller waiting for the scan to end must
// not see an empty list.
TEST_F(ScanSessionTest, AScanMeasuredBeforeItsFirstReportIsTakenStillRuns) {
    SessionHost host;
    host.view.expectedRowCount = 3;
    ASSERT_TRUE(host.session.Start(fixture.Root(), Subfolders()));
    // No message is handled meanwhile (the worker only posts), so every report waits.
    const ULONGLONG deadline = ::GetTickCount64() + testing_support::ScaledTimeout(60000);
    while (host.session.PendingCount() > 0 && ::GetTickCount64() < deadline) ::Sleep(1);
    ASSERT_EQ(0u, host.session.PendingCount());
    EXPECT_TRUE(host.view.events.empty());
    EXPECT_TRUE(host.session.IsScanning());

    ASSERT_TRUE(PumpUntil([&] { return !host.session.IsScanning(); }, 60000));
    EXPECT_TRUE(host.view.Finished());
    EXPECT_EQ(8u, host.view.events.size());
}

// Once closed, nothing a worker still reports reaches the view, and no scan starts.
TEST_F(ScanSessionTest, CloseDropsWhatComesAfterIt) {
    SessionHost host;
    WalkGate gate;
    ASSERT_TRUE(host.session.Start(fixture.Root(), Subfolders()));
    ASSERT_TRUE(gate.WaitUntilEntered());
    ASSERT_TRUE(PumpUntil([&] { return !host.view.events.empty(); }));
    ASSERT_EQ(host.view.events.front().what, L"started");

    host.session.Close();
    EXPECT_TRUE(host.session.IsClosed());
    gate.Open();
    Settle(host);
    EXPECT_EQ(host.view.events.size(), 1u);
    EXPECT_FALSE(host.session.IsScanning());
    EXPECT_FALSE(host.session.Start(fixture.Root(), Subfolders()));
    EXPECT_EQ(host.session.PendingCount(), 0u);
}

// Folders opened one after another before any scan took the window: only the last one is
// scanned; the earlier workers are stopped and the last takes the lock after them.
TEST_F(ScanSessionTest, AScanStartedBeforeTheLastTookTheWindowIsSuperseded) {
    SessionHost host;
    host.view.expectedRowCount = 1;
    WalkGate gate;  // holds the first worker in its walk, with the scan lock taken
    ASSERT_TRUE(host.session.Start(fixture.Root(), Subfolders()));
    ASSERT_TRUE(gate.WaitUntilEnteredWithoutPumping());
    ASSERT_TRUE(host.session.Start(fixture.Path(L"a"), {fixture.Path(L"a\\x")}));
    gate.Open();
    ASSERT_TRUE(PumpUntil([&] { return host.view.Finished(); }, 60000));
    Settle(host);

    using Event = RecordingView::Event;
    const std::vector<Event> expected = {
        {L"started", 1, fixture.Path(L"a"), 0},
        {L"slice", 0, fixture.Path(L"a\\x"), 5000},
        {L"row", 0, fixture.Path(L"a\\x"), 5000},
        {L"finished", 0, {}, 0},
    };
    EXPECT_EQ(host.view.events, expected);
    EXPECT_EQ(gate.EnteredAfterStop(), 0);
}

// A folder opened while a scan has the window gives up without a trace: the running scan
// ends as it would have.
TEST_F(ScanSessionTest, AScanStartedWhileAnotherHasTheWindowGivesUp) {
    SessionHost host;
    host.view.expectedRowCount = 3;
    WalkGate gate;
    ASSERT_TRUE(host.session.Start(fixture.Root(), Subfolders()));
    ASSERT_TRUE(gate.WaitUntilEntered());
    ASSERT_TRUE(PumpUntil([&] { return !host.view.events.empty(); }));
    ASSERT_TRUE(host.session.Start(fixture.Path(L"a"), {fixture.Path(L"a\\x")}));
    ASSERT_TRUE(PumpUntil([&] { return host.session.PendingCount() == 1; }, 60000));
    gate.Open();
    ASSERT_TRUE(PumpUntil([&] { return host.view.Finished(); }, 60000));
    Settle(host);

    ASSERT_EQ(host.view.events.size(), 8u);
    EXPECT_EQ(host.view.events.front(), (RecordingView::Event{L"started", 3, fixture.Root(), 0}));
    for (const RecordingView::Event& event : host.view.events) EXPECT_NE(event.path, fixture.Path(L"a\\x"));
    EXPECT_FALSE(host.session.IsScanning());
}

// A wake-up that names no worker of the session (one already forgotten, or a stray message)
// changes nothing.
TEST_F(ScanSessionTest, AWakeUpForAnUnknownWorkerIsIgnored) {
    SessionHost host;
    host.view.expectedRowCount = 3;
    ASSERT_TRUE(host.session.Start(fixture.Root(), Subfolders()));
    ASSERT_TRUE(PumpUntil([&] { return host.view.Finished(); }, 60000));
    const size_t seen = host.view.events.size();
    int other = 0;
    ::SendMessageW(host.window, dirvista::WM_SCAN_REPORT, 0, reinterpret_cast<LPARAM>(&other));
    ::SendMessageW(host.window, dirvista::WM_SCAN_REPORT, 0, 0);
    EXPECT_EQ(host.view.events.size(), seen);
    // Timers that are not the session's are left to the window.
    EXPECT_FALSE(host.session.OnTimer(0x1234));
}

}  // namespace
