#include <gtest/gtest.h>

#include "engine/PathListHelpers.h"
#include "renamory/RenameRequest.h"

#include <string>
#include <vector>

namespace renamory {
namespace {

// Rows held in memory, as the file list would show them.
class FakeRows : public RenameRows {
public:
    std::vector<std::wstring> current;
    std::vector<std::wstring> shown;  // the new paths shown, one per row or none
    bool readable = true;

    int Count() const override { return static_cast<int>(current.size()); }
    bool TopRowPreviewed() const override { return !shown.empty() && !shown[0].empty(); }
    NTSTATUS AppendCurrentPaths(PathList& paths) const override {
        if (!readable) return STATUS_NO_MEMORY;
        for (const std::wstring& path : current)
            if (const NTSTATUS status = paths.Append(path); status != STATUS_SUCCESS) return status;
        return STATUS_SUCCESS;
    }
    void ShowNewPaths(const PathList& newPaths) override { shown = test::Entries(newPaths); }
};

class RenameRequestTest : public ::testing::Test {
protected:
    // What Start reads from the pattern edit, counting the reads.
    std::wstring ReadTyped() {
        ++reads;
        return typed;
    }
    std::optional<Refusal> Start() { return request.PrepareStart([this] { return ReadTyped(); }, rows); }

    FakeRows rows;
    RenameRequest request;
    std::wstring typed;
    int reads = 0;
};

TEST_F(RenameRequestTest, PreviewShowsTheNewPathsOfTheCheckedPairs) {
    rows.current = {L"C:\\d\\a.txt", L"C:\\d\\b.txt"};
    EXPECT_FALSE(request.Preview(L"n[COUNT]", rows));
    const std::vector<std::wstring> expected{L"C:\\d\\n1.txt", L"C:\\d\\n2.txt"};
    EXPECT_EQ(expected, rows.shown);
    EXPECT_EQ(rows.current, test::Entries(request.Pairs().current));
    EXPECT_EQ(expected, test::Entries(request.Pairs().target));
}

// After a Preview, Start runs exactly those pairs: it does not read what was typed since.
TEST_F(RenameRequestTest, StartAfterPreviewRunsThePreviewsPairsWithoutReadingThePattern) {
    rows.current = {L"C:\\d\\a.txt"};
    ASSERT_FALSE(request.Preview(L"x", rows));
    typed = L"a:b";
    EXPECT_FALSE(Start());
    EXPECT_EQ(0, reads);
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\d\\x.txt"}, test::Entries(request.Pairs().target));
}

// Without a Preview, Start reads the pattern, checks it with its own message and builds and
// shows the pairs as Preview would.
TEST_F(RenameRequestTest, StartWithoutPreviewReadsChecksAndBuilds) {
    rows.current = {L"C:\\d\\a.txt"};
    typed = L"*";
    const std::optional<Refusal> refused = Start();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->clearsNewNames);
    EXPECT_NE(std::wstring::npos, refused->message.find(L"one of the following"));
    typed = L"y";
    EXPECT_FALSE(Start());
    EXPECT_EQ(2, reads);
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\d\\y.txt"}, rows.shown);
}

TEST_F(RenameRequestTest, RefusalsWithoutRowsOrWithUnreadableRows) {
    typed = L"y";
    ASSERT_TRUE(Start());
    EXPECT_EQ(L"Please select Files for this operation", Start()->message);
    ASSERT_TRUE(request.Preview(L"y", rows));
    EXPECT_EQ(L"Please select Files for this operation", request.Preview(L"y", rows)->message);
    // Rows that cannot be read are refused without a message of their own.
    rows.current = {L"C:\\d\\a.txt"};
    rows.readable = false;
    const std::optional<Refusal> unreadable = request.Preview(L"y", rows);
    ASSERT_TRUE(unreadable);
    EXPECT_TRUE(unreadable->message.empty());
    EXPECT_TRUE(rows.shown.empty());
}

// A Preview of a single space is refused, and so is the Start after it, even over rows a
// still earlier Preview left showing new paths.
TEST_F(RenameRequestTest, SingleSpaceOfTheLastPreviewAlsoStopsStart) {
    rows.current = {L"C:\\d\\a.txt"};
    ASSERT_FALSE(request.Preview(L"x", rows));
    ASSERT_TRUE(request.Preview(L" ", rows));
    const std::optional<Refusal> refused = Start();
    ASSERT_TRUE(refused);
    EXPECT_EQ(L"Incorrect filename", refused->message);
    EXPECT_EQ(0, reads);
}

}  // namespace
}  // namespace renamory
