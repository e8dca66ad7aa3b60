// Folder size walk: GetFolderSize (native directory query, batches of 16 KB, subfolders
// opened below their parent's handle) against a walker over FindFirstFileExW with the
// basic information level and large fetches, on the same generated tree in the same run.
#include "dirvista/folders/FolderSizeWalk.h"
#include "framework/Handles.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// The program's own heap use, counted through the global allocation functions: the walk's
// buffers, paths and levels. (Under Wine the system's directory query also keeps a copy
// of each listed directory while its handle is open; that memory is the system's, and the
// baseline walker pays it the same.)
namespace heap_count {
// Bytes held at this moment by blocks from Allocate, counting only the requested sizes and not the
// headers; these plain counters are only ever read and written on this thread.
size_t g_current = 0;
size_t g_peak = 0;
// Free steps back by exactly this amount to find the stored size, so every pointer handed to Free
// must have come from Allocate.
constexpr size_t kHeader = 16;  // keeps the block's size; keeps 16-byte alignment

// Mallocs the request plus the header, stores the requested size at the block's start and returns
// the address just past it. For example, a new of 100 bytes mallocs 116 and raises g_current by
// 100. On failure it returns nullptr and leaves the counters alone, so the throwing and nothrow
// operators can each answer as they must.
void* Allocate(size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    *reinterpret_cast<size_t*>(block) = size;
    g_current += size;
    g_peak = std::max(g_peak, g_current);
    return block + kHeader;
}
// A null pointer is ignored, as delete requires; otherwise the size stored by Allocate comes off
// g_current before the whole block goes back to free.
void Free(void* p) {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    g_current -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}
// The peak above the current use, from now on.
void ResetPeak() { g_peak = g_current; }
// With base read from g_current before ResetPeak, this is the most memory held at once beyond that
// base. For example, base 2,000 and a peak of 18,384 give 16,384 bytes, shown as 16 KB.
size_t PeakAbove(size_t base) { return g_peak - base; }
}  // namespace heap_count

// Replacing the global operators sends every new and delete in the program, the standard
// containers' included, through the counter; a null from Allocate becomes bad_alloc, as the
// throwing form requires.
void* operator new(size_t size) {
    if (void* p = heap_count::Allocate(size)) return p;
    throw std::bad_alloc();
}
// The array forms forward to the scalar ones, so arrays are counted the same way.
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return heap_count::Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return heap_count::Allocate(size); }
void operator delete(void* p) noexcept { heap_count::Free(p); }
void operator delete[](void* p) noexcept { heap_count::Free(p); }
// The sized forms ignore the size argument; Free reads the size from the header.
void operator delete(void* p, size_t) noexcept { heap_count::Free(p); }
void operator delete[](void* p, size_t) noexcept { heap_count::Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { heap_count::Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { heap_count::Free(p); }

namespace {

constexpr int kFanOut = 10;        // folders per folder, four levels: 11,110 folders
constexpr int kFilesPerLeaf = 9;   // in each of the 10,000 leaf folders
// Two flat folders of these sizes let the heap peak for one folder of 100 entries be set against
// one of 5,000.
constexpr int kSmallFlatEntries = 100;
constexpr int kLargeFlatEntries = 5000;
constexpr int kRounds = 5;

// Asks for the counter frequency on each call and divides the tick difference by it, giving
// seconds.
double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <class F>
double Time(F&& f) {
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    f();
    ::QueryPerformanceCounter(&end);
    return Seconds(start, end);
}

// Incremented only for what the generator made, and later checked against both walkers' totals.
struct Counts {
    unsigned long long files = 0, folders = 0, bytes = 0;
};

// The file gets its size by moving the file pointer to the end and setting the end there, so no
// data is written. It is counted only if it could be opened.
void MakeFile(const std::wstring& path, LONGLONG size, Counts& counts) {
    fw::FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    LARGE_INTEGER end;
    end.QuadPart = size;
    ::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN);
    ::SetEndOfFile(file.Get());
    ++counts.files;
    counts.bytes += static_cast<unsigned long long>(size);
}

void MakeFolder(const std::wstring& path, Counts& counts) {
    // Only a folder this call creates is counted; one that already existed adds nothing.
    if (::CreateDirectoryW(path.c_str(), nullptr)) ++counts.folders;
}

// Depths 0 to 3 each make 10 child folders and depth 4 fills the leaf, so the tree holds 10,000
// leaves of 9 files, 90,000 files of 1,000 to 1,296 bytes.
void MakeTree(const std::wstring& folder, int depth, Counts& counts) {
    if (depth == 4) {
        for (int i = 0; i < kFilesPerLeaf; ++i)
            MakeFile(folder + L"\\file-" + std::to_wstring(i) + L".dat", 1000 + i * 37, counts);
        return;
    }
    for (int i = 0; i < kFanOut; ++i) {
        const std::wstring child = folder + L"\\folder-" + std::to_wstring(i);
        MakeFolder(child, counts);
        MakeTree(child, depth + 1, counts);
    }
}

// Sizes are i % 4096, so they cycle from 0 to 4,095 bytes and some files are empty.
void MakeFlat(const std::wstring& folder, int entries, Counts& counts) {
    MakeFolder(folder, counts);
    for (int i = 0; i < entries; ++i)
        MakeFile(folder + L"\\entry-with-a-typical-length-" + std::to_wstring(i) + L".txt", i % 4096, counts);
}

// The baseline: what a program would write with the documented fastest Win32 listing.
unsigned long long FindFileSize(const std::wstring& folder) {
    // Recurses into each subfolder except . and .. and adds up file sizes from both halves. For
    // example, a high part of 1 and a low part of 5 give 4,294,967,301 bytes.
    WIN32_FIND_DATAW data;
    fw::FindHandle find(::FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) return 0;
    unsigned long long total = 0;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0)
                total += FindFileSize(folder + L"\\" + data.cFileName);
        } else {
            total += (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        }
    } while (::FindNextFileW(find.Get(), &data));
    return total;
}

// The listing sits in its own block so that its find handle is closed before RemoveDirectoryW runs
// on the folder.
void DeleteTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    {
        fw::FindHandle find(::FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data,
                                               FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
        if (find) {
            do {
                const std::wstring path = folder + L"\\" + data.cFileName;
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ::DeleteFileW(path.c_str());
                else if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0)
                    DeleteTree(path);
            } while (::FindNextFileW(find.Get(), &data));
        }
    }
    ::RemoveDirectoryW(folder.c_str());
}

// PeakPagefileUsage is the highest private commit the process has reached and never falls. A
// difference between two readings therefore shows only how far a step pushed past every earlier
// peak, and is 0 if it stayed below.
PROCESS_MEMORY_COUNTERS Memory() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters;
}

// Sorts a copy; an even count averages the middle two, so {3, 1, 2, 4} gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int wmain() {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // The process id in the folder name keeps two runs at once from sharing a tree.
    const std::wstring root = std::wstring(temp) + L"orvana-bench-walk-" + std::to_wstring(::GetCurrentProcessId());
    Counts counts;
    std::printf("generating the tree under %%TEMP%% ...\n");
    const double generate = Time([&] {
        ::CreateDirectoryW(root.c_str(), nullptr);
        MakeTree(root, 0, counts);
        MakeFlat(root + L"\\flat-small", kSmallFlatEntries, counts);
        MakeFlat(root + L"\\flat-large", kLargeFlatEntries, counts);
    });
    // Counts files and the folders made through MakeFolder; the root, made directly, is not among
    // them.
    const unsigned long long entries = counts.files + counts.folders;
    std::printf("tree: %llu files in %llu folders, %llu bytes (made in %.1f s)\n", counts.files,
                counts.folders, counts.bytes, generate);

    // Memory: walking a folder of 5,000 entries must take no more than one of 100.
    auto walkPeakKb = [&](const std::wstring& folder, unsigned long long& size) {
        // The base is read before ResetPeak, so the walk's own allocations are measured above what
        // the program already holds.
        const size_t base = heap_count::g_current;
        heap_count::ResetPeak();
        size = dirvista::MeasureFolderSize(folder.c_str(), nullptr);
        return heap_count::PeakAbove(base) / 1024.0;
    };
    unsigned long long smallSize = 0, largeSize = 0, treeSize = 0;
    const double smallKb = walkPeakKb(root + L"\\flat-small", smallSize);
    const double largeKb = walkPeakKb(root + L"\\flat-large", largeSize);
    const double treeKb = walkPeakKb(root, treeSize);
    std::printf("walk heap peak: %.1f KB for %d entries in one folder, %.1f KB for %d, %.1f KB for the whole tree\n",
                smallKb, kSmallFlatEntries, largeKb, kLargeFlatEntries, treeKb);
    // The process as a whole: the baseline lists the large folder first, then ours.
    const unsigned long long peakBefore = Memory().PeakPagefileUsage;
    // The baseline lists first, so the walker's reading afterwards shows only what it adds beyond
    // the baseline's peak.
    FindFileSize(root + L"\\flat-large");
    const unsigned long long peakBaseline = Memory().PeakPagefileUsage;
    dirvista::MeasureFolderSize((root + L"\\flat-large").c_str(), nullptr);
    const unsigned long long peakOurs = Memory().PeakPagefileUsage;
    std::printf("process peak private memory listing %d entries: %llu KB, +%llu KB by the baseline, "
                "+%llu KB more by ours\n",
                kLargeFlatEntries, peakBefore / 1024, (peakBaseline - peakBefore) / 1024,
                (peakOurs - peakBaseline) / 1024);

    // One untimed walk each so both start from the same file-system cache.
    unsigned long long ours = dirvista::MeasureFolderSize(root.c_str(), nullptr);
    // Timing starts only if both walkers and the generator agree on the total; on a mismatch the
    // tree is deleted and the program returns 1.
    unsigned long long baseline = FindFileSize(root);
    if (ours != baseline || ours != counts.bytes) {
        std::printf("MISMATCH: ours %llu, baseline %llu, generated %llu\n", ours, baseline, counts.bytes);
        DeleteTree(root);
        return 1;
    }

    std::vector<double> oursTimes, baselineTimes, ratios;
    for (int round = 0; round < kRounds; ++round) {
        // Alternate the order so neither walker always runs on a cache the other warmed.
        double tOurs = 0, tBase = 0;
        auto runOurs = [&] { tOurs = Time([&] { ours = dirvista::MeasureFolderSize(root.c_str(), nullptr); }); };
        auto runBase = [&] { tBase = Time([&] { baseline = FindFileSize(root); }); };
        // Odd rounds run the baseline first, even rounds ours.
        if (round % 2) { runBase(); runOurs(); } else { runOurs(); runBase(); }
        oursTimes.push_back(tOurs);
        baselineTimes.push_back(tBase);
        // The ratio is taken per round and its median reported, rather than the ratio of the two
        // medians.
        ratios.push_back(tOurs / tBase);
        std::printf("round %d: ours %.3f s, baseline %.3f s, ratio %.3f\n", round + 1, tOurs, tBase, tOurs / tBase);
    }
    const double ratio = Median(ratios);
    // Entries per second for the headline use our median time; the next line prints the
    // baseline's.
    const double entriesPerSecond = static_cast<double>(entries) / Median(oursTimes);
    std::printf("median: ours %.3f s, baseline %.3f s (%.0f entries/s for the baseline)\n",
                Median(oursTimes), Median(baselineTimes), static_cast<double>(entries) / Median(baselineTimes));

    DeleteTree(root);
    // Read after the tree is gone; the peak covers the whole run, generation and both walkers
    // included.
    const PROCESS_MEMORY_COUNTERS memory = Memory();
    std::printf("BENCH walk ratio=%.3f entries_per_s=%.0f peak_kb=%llu\n", ratio, entriesPerSecond,
                static_cast<unsigned long long>(memory.PeakPagefileUsage / 1024));
    return 0;
}
