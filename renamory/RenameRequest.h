#pragma once
// What Preview and Start rename: the pattern as last read and the pairs built with it from
// the rows. The rows are reached through RenameRows, so the checks run without a window.
#include "framework/Controls.h"
#include "renamory/RenamePairs.h"
#include "renamory/RenameRefusals.h"

#include <functional>
#include <optional>
#include <string>

namespace renamory {

// The file list as Preview and Start see it.
class RenameRows {
public:
    virtual ~RenameRows() = default;
    virtual int Count() const = 0;
    // The top row shows a new path (so Start runs the pairs of the last Preview).
    virtual bool TopRowPreviewed() const = 0;
    // Appends the current path of every row, from the top.
    virtual NTSTATUS AppendCurrentPaths(PathList& paths) const = 0;
    // Shows newPaths[i] as the new path of row i.
    virtual void ShowNewPaths(const PathList& newPaths) = 0;
};

// RenameRows of the dialog's file list.
class ListRenameRows : public RenameRows {
public:
    explicit ListRenameRows(const fw::CListCtrl& list) : m_list(list) {}
    int Count() const override { return m_list.GetItemCount(); }
    bool TopRowPreviewed() const override;
    NTSTATUS AppendCurrentPaths(PathList& paths) const override;
    void ShowNewPaths(const PathList& newPaths) override;

private:
    const fw::CListCtrl& m_list;
};

class RenameRequest {
public:
    RenamePairs& Pairs() { return m_pairs; }
    const RenamePairs& Pairs() const { return m_pairs; }

    // Preview with `pattern`: checks it, builds the pairs from the rows and shows the new paths.
    // A refusal with an empty message (the rows could not be read) is shown as nothing.
    std::optional<Refusal> Preview(std::wstring pattern, RenameRows& rows);
    // Start: when the top row is previewed, the pairs of that Preview are what runs; otherwise
    // the pattern is read with readPattern and checked, and the pairs are built as Preview
    // builds them. A pattern of a single space is refused either way.
    std::optional<Refusal> PrepareStart(const std::function<std::wstring()>& readPattern, RenameRows& rows);
    // Forgets the pairs and the pattern, and frees their memory.
    void Clear();

private:
    std::optional<Refusal> BuildCheckedPairs(RenameRows& rows);

    std::wstring m_pattern;
    RenamePairs m_pairs;
};

}  // namespace renamory
