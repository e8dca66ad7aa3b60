#include "dirvista/scan/ScanSession.h"

#include <algorithm>
#include <utility>

namespace dirvista {

namespace {
constexpr size_t kReportsPerTake = 64;
constexpr ULONGLONG kReportBudgetMs = 10;
// While a worker keeps reporting, its reports are collected this often rather than on a
// wake-up per report: a folder of small subfolders gives hundreds of reports a second.
constexpr UINT_PTR kReportTimer = 0x5033;
constexpr UINT kReportCollectMs = 50;
}  // namespace

ScanSession::~ScanSession() {
    Close();
    m_workers.clear();  // each waits for its thread
}

bool ScanSession::Start(std::wstring folderPath, std::vector<std::wstring> folders) {
    if (m_bClosed) return false;
    ForgetEndedWorkers();
    auto worker = std::make_unique<ScanWorker>(m_hWindow, std::move(folderPath), std::move(folders));
    // While no scan has taken the window yet (the tree is still enabled), the folders opened
    // before this one were opened only a moment ago and the user has moved on: their
    // workers stop, and this one takes the lock after them.
    if (!m_pActive) {
        for (const auto& earlier : m_workers)
            if (!earlier->HasEnded()) worker->Supersede(*earlier);
    }
    if (!worker->Start()) return false;
    m_workers.push_back(std::move(worker));
    return true;
}

// A wake-up from a worker: its reports are taken now, and from then on at the pace of the
// collecting timer until the worker goes quiet.
void ScanSession::OnScanReport(LPARAM lp) {
    const auto found = std::find_if(m_workers.begin(), m_workers.end(), [lp](const std::unique_ptr<ScanWorker>& worker) {
        return reinterpret_cast<LPARAM>(worker.get()) == lp;
    });
    if (found == m_workers.end()) return;
    TakeReports(**found);
    if (!m_bCollecting) m_bCollecting = ::SetTimer(m_hWindow, kReportTimer, kReportCollectMs, nullptr) != 0;
    // Without the timer every report wakes the window again.
    if (!m_bCollecting) (*found)->ReleaseWake();
}

void ScanSession::CollectReports() {
    bool bStillReporting = false;
    for (size_t i = 0; i < m_workers.size(); ++i) {
        ScanWorker& worker = *m_workers[i];
        if (TakeReports(worker) || !worker.ReleaseWake()) bStillReporting = true;
    }
    if (!bStillReporting) {
        ::KillTimer(m_hWindow, kReportTimer);
        m_bCollecting = false;
    }
}

// Slices that arrive together are drawn by one repaint, and repaints are spaced so that
// painting a pie of thousands of slices cannot take most of the window's time; when
// measuring is slower than painting, which is the usual case, each slice gets its own
// repaint at once. The work per call is bounded so the window stays responsive; what is
// left is taken after a new wake-up.
bool ScanSession::TakeReports(ScanWorker& worker) {
    if (m_bClosed || worker.IsStopRequested()) return false;

    const ULONGLONG deadline = ::GetTickCount64() + kReportBudgetMs;
    bool bPieChanged = false;
    std::vector<ScanReport> reports;
    bool more = false;
    bool bTaken = false;
    do {
        reports = worker.TakeReports(kReportsPerTake, more);
        bTaken = bTaken || !reports.empty();
        for (const ScanReport& report : reports) {
            if (report.event == ScanEvent::Started) {
                ApplyProgressSteps();
                OnStarted(worker);
                continue;
            }
            if (&worker != m_pActive) continue;
            switch (report.event) {
            case ScanEvent::Progress:
                StepProgressSoon(report.index);
                break;
            case ScanEvent::Slice:
                m_view.AddSlice(report.index, worker.Folders()[report.index], report.bytes);
                bPieChanged = true;
                break;
            case ScanEvent::Row:
                // The rows go in as the subfolders are measured, into a list that does not
                // draw, and show together when the scan ends: the pie grows first, then the
                // list is filled, and inserting the rows costs no time after the walk.
                m_view.AddRow(report.index, worker.Folders().size(), worker.Folders()[report.index], report.bytes);
                break;
            case ScanEvent::Finished:
                ApplyProgressSteps();
                OnFinished();
                bPieChanged = false;
                break;
            case ScanEvent::Started: break;
            }
        }
    } while (more && ::GetTickCount64() < deadline);
    if (bPieChanged) RepaintPieSoon();
    if (more) ::PostMessageW(m_hWindow, WM_SCAN_REPORT, 0, reinterpret_cast<LPARAM>(&worker));
    return bTaken;
}

void ScanSession::OnStarted(ScanWorker& worker) {
    m_pActive = &worker;
    m_piePacer.Reset(m_hWindow);
    m_listPacer.Reset(m_hWindow);
    m_view.OnScanStarted(worker.FolderPath(), worker.Folders().size());
    ShowNewRows();
}

void ScanSession::OnFinished() {
    m_view.OnScanFinished();
    m_pActive = nullptr;
}

void ScanSession::RepaintPie() {
    const auto begun = m_piePacer.Begin();
    m_view.RepaintPie();
    m_piePacer.End(m_hWindow, begun);
}

void ScanSession::RepaintPieSoon() {
    if (m_piePacer.IsDueNow(m_hWindow)) RepaintPie();
}

void ScanSession::ShowNewRows() {
    const auto begun = m_listPacer.Begin();
    if (m_view.ShowNewRows()) m_listPacer.End(m_hWindow, begun);
}

void ScanSession::StepProgressSoon(size_t steps) {
    m_nPendingSteps += steps;
    if (m_progressPacer.IsDueNow(m_hWindow)) ApplyProgressSteps();
}

// The steps that came together move the bar once, to where as many single steps would have
// taken it.
void ScanSession::ApplyProgressSteps() {
    const auto begun = m_progressPacer.Begin();
    if (m_nPendingSteps > 0) m_view.StepProgress(std::exchange(m_nPendingSteps, 0));
    m_progressPacer.End(m_hWindow, begun);
}

bool ScanSession::OnTimer(UINT_PTR id) {
    if (id == kReportTimer) CollectReports();
    else if (m_progressPacer.IsTimer(id)) { if (m_progressPacer.IsPending()) ApplyProgressSteps(); }
    else if (m_piePacer.IsTimer(id)) { if (m_piePacer.IsPending()) RepaintPie(); }
    else if (m_listPacer.IsTimer(id)) { if (m_listPacer.IsPending()) ShowNewRows(); }
    else return false;
    return true;
}

void ScanSession::Close() {
    m_bClosed = true;
    for (const auto& worker : m_workers) worker->RequestStop();
    m_pActive = nullptr;
}

void ScanSession::Shutdown(DWORD waitMs) {
    Close();
    // Each worker is waited for; what it sends meanwhile is carried out (and ignored, since
    // the session is closed), so the wait cannot lock up.
    const ULONGLONG deadline = ::GetTickCount64() + waitMs;
    for (auto& worker : m_workers) {
        const ULONGLONG now = ::GetTickCount64();
        const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        if (!worker->WaitForEnd(left)) static_cast<void>(worker.release());
    }
    m_workers.clear();
}

void ScanSession::ForgetEndedWorkers() {
    std::erase_if(m_workers, [this](const std::unique_ptr<ScanWorker>& worker) {
        return worker.get() != m_pActive && worker->HasEnded();
    });
}

bool ScanSession::HasReportsToShow() const {
    if (m_bClosed) return false;
    return std::any_of(m_workers.begin(), m_workers.end(), [](const std::unique_ptr<ScanWorker>& worker) {
        return !worker->IsStopRequested() && worker->HasWaitingReports();
    });
}

size_t ScanSession::PendingCount() const {
    return static_cast<size_t>(std::count_if(m_workers.begin(), m_workers.end(),
                                             [](const std::unique_ptr<ScanWorker>& worker) { return !worker->HasEnded(); }));
}

}  // namespace dirvista
