#include "dirvista/folders/DirectoryReader.h"

#include "dirvista/folders/FolderPaths.h"
#include "framework/Wow64RedirectionGuard.h"

#include <algorithm>
#include <new>
#include <string>

namespace dirvista {

bool DirectoryReader::Open(std::wstring_view folderPath) {
    const std::wstring openPath = MakeOpenPath(folderPath);
    HANDLE directory = INVALID_HANDLE_VALUE;
    {
        // Redirection is off only around the system calls of the file system (see
        // Wow64RedirectionGuard): never while windows are changed or a DLL may load.
        fw::Wow64RedirectionGuard redirectionOff;
        // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a directory.
        directory = ::CreateFileW(openPath.c_str(), GENERIC_READ | SYNCHRONIZE, kDirectoryShareMode, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
    return Start(directory);
}

bool DirectoryReader::OpenChild(HANDLE parent, std::wstring_view name) {
    HANDLE directory = INVALID_HANDLE_VALUE;
    {
        fw::Wow64RedirectionGuard redirectionOff;
        directory = OpenChildDirectory(parent, name);
    }
    return Start(directory);
}

bool DirectoryReader::Start(HANDLE directory) {
    m_directory.Reset(directory);
    if (!m_directory) return false;
    m_batch.reset(new (std::nothrow) std::byte[kDirectoryBatchBytes]);
    if (!m_batch) {
        m_directory.Reset();
        return false;
    }
    m_next = kNeedBatch;
    m_batchBytes = 0;
    m_bEnded = false;
    return true;
}

const DirectoryEntry* DirectoryReader::Next() {
    if (!m_directory || !m_batch || m_bEnded) return nullptr;
    for (;;) {
        if (m_next == kNeedBatch) {
            bool bRead = false;
            ULONG bytes = 0;
            {
                fw::Wow64RedirectionGuard redirectionOff;
                bRead = CurrentDirectoryQuery()(m_directory.Get(), m_batch.get(), &bytes);
            }
            // Only what the query says it filled is read: a batch reported with no bytes ends
            // the listing, and nothing beyond the count is ever taken for an entry.
            m_batchBytes = bRead ? std::min<size_t>(bytes, kDirectoryBatchBytes) : 0;
            if (m_batchBytes == 0) {
                m_bEnded = true;
                return nullptr;
            }
            m_next = 0;
        }
        // An entry that does not lie wholly inside the filled part of the batch, or is not
        // aligned as the query aligns them, ends the batch.
        const size_t offset = m_next;
        m_next = kNeedBatch;
        if (offset % alignof(DirectoryEntry) != 0 || offset + kDirectoryEntryHeaderBytes > m_batchBytes) continue;
        const auto* entry = reinterpret_cast<const DirectoryEntry*>(m_batch.get() + offset);
        if (offset + kDirectoryEntryHeaderBytes + entry->FileNameLength > m_batchBytes) continue;
        if (entry->NextEntryOffset != 0) m_next = offset + entry->NextEntryOffset;
        return entry;
    }
}

}  // namespace dirvista
