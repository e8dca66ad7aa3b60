#include "renamory/RenameRequest.h"

#include "renamory/FileListRows.h"

#include <utility>

namespace renamory {

bool ListRenameRows::TopRowPreviewed() const {
    return m_list.GetItemCount() > 0 && !ReadCell(m_list, 0, kModifiedNameColumn).empty();
}

NTSTATUS ListRenameRows::AppendCurrentPaths(PathList& paths) const { return AppendCurrentNames(m_list, paths); }

void ListRenameRows::ShowNewPaths(const PathList& newPaths) { FillModifiedNames(m_list, newPaths); }

std::optional<Refusal> RenameRequest::Preview(std::wstring pattern, RenameRows& rows) {
    m_pattern = std::move(pattern);
    if (auto refusal = CheckPreviewPattern(m_pattern)) return refusal;
    return BuildCheckedPairs(rows);
}

std::optional<Refusal> RenameRequest::PrepareStart(const std::function<std::wstring()>& readPattern,
                                                   RenameRows& rows) {
    const bool previewMode = rows.TopRowPreviewed();
    if (auto refusal = RefuseSpacePattern(m_pattern)) return refusal;
    if (!previewMode) {
        m_pattern = readPattern();
        if (auto refusal = CheckStartPattern(m_pattern)) return refusal;
    }
    if (rows.Count() == 0) return NoRowsRefusal();
    // In pattern mode the rows are checked exactly as Preview checks them, and the rows show
    // what is about to happen; a refusal renames nothing. In preview mode the pairs are the
    // ones the last Preview checked and showed (a refused Preview disables Start, and Remove
    // and dragging rows out only take pairs away).
    if (!previewMode) return BuildCheckedPairs(rows);
    return std::nullopt;
}

std::optional<Refusal> RenameRequest::BuildCheckedPairs(RenameRows& rows) {
    m_pairs.current.Clear();
    if (rows.Count() == 0) return NoRowsRefusal();
    if (rows.AppendCurrentPaths(m_pairs.current) != STATUS_SUCCESS) return Refusal{};
    if (auto refusal = BuildCheckedNewPaths(m_pairs.current, m_pattern, m_pairs.target)) return refusal;
    rows.ShowNewPaths(m_pairs.target);
    return std::nullopt;
}

void RenameRequest::Clear() {
    m_pairs.Clear();
    m_pattern.clear();
    m_pattern.shrink_to_fit();
}

}  // namespace renamory
