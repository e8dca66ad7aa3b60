#include <gtest/gtest.h>

#include "engine/PathListHelpers.h"
#include "renamory/RenameRefusals.h"

#include <string>
#include <vector>

namespace renamory {
namespace {

constexpr wchar_t kInvalidShort[] =
    L"Invalid Regulator Expression! \nFile names must not contain:\n\\  /  :  *  <  >  |  ?";
constexpr wchar_t kInvalidLong[] =
    L"Invalid Regulator Expression! \nFile names must not contain one of the following "
    L"characters:\n\\  /  :  *  <  >  |  ?";

// What Preview and Start (without a Preview) say about the same pattern: the messages differ
// in length and Start does not look for a single space in what was typed (it looks at the
// pattern of the last Preview instead).
struct PatternCase {
    const char* name;
    const wchar_t* pattern;
    const wchar_t* preview;  // null: accepted
    const wchar_t* start;
    bool clearsNewNames;
};

class PatternChecks : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternChecks, PreviewAndStartRefuseWithTheirOwnMessages) {
    const PatternCase& c = GetParam();
    const std::optional<Refusal> preview = CheckPreviewPattern(c.pattern);
    const std::optional<Refusal> start = CheckStartPattern(c.pattern);
    ASSERT_EQ(c.preview != nullptr, preview.has_value());
    ASSERT_EQ(c.start != nullptr, start.has_value());
    if (preview) {
        EXPECT_EQ(c.preview, preview->message);
        EXPECT_EQ(UINT(MB_ICONEXCLAMATION), preview->style);
        EXPECT_EQ(c.clearsNewNames, preview->clearsNewNames);
    }
    if (start) {
        EXPECT_EQ(c.start, start->message);
        EXPECT_EQ(c.clearsNewNames, start->clearsNewNames);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternChecks,
    ::testing::Values(PatternCase{"Plain", L"x[COUNT]", nullptr, nullptr, false},
                      PatternCase{"OneSpace", L" ", L"Incorrect filename", nullptr, false},
                      PatternCase{"Empty", L"", L"Please type a Regular Expression",
                                  L"Please type a Regular Expression", false},
                      PatternCase{"Colon", L"a:b", kInvalidShort, kInvalidLong, true},
                      PatternCase{"Star", L"*", kInvalidShort, kInvalidLong, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenameRefusals, SpaceAndNoRows) {
    ASSERT_TRUE(RefuseSpacePattern(L" "));
    EXPECT_EQ(L"Incorrect filename", RefuseSpacePattern(L" ")->message);
    EXPECT_FALSE(RefuseSpacePattern(L"  "));
    EXPECT_EQ(L"Please select Files for this operation", NoRowsRefusal().message);
}

// The token must leave room for the folder of the second row in a MAX_PATH buffer.
TEST(RenameRefusals, TokenFitsUpToTheLastUnitOfAPathBuffer) {
    EXPECT_FALSE(CheckTokenFits(250, 6, 3));  // 259 units and the terminating zero
    const std::optional<Refusal> refusal = CheckTokenFits(250, 6, 4);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(L"New file name too large", refusal->message);
    EXPECT_EQ(UINT(MB_TOPMOST | MB_ICONEXCLAMATION), refusal->style);
}

TEST(RenameRefusals, AcceptedNewPathsReplaceTheOldOnes) {
    const PathList current = test::MakePathList({L"C:\\d\\a.txt", L"D:\\e\\b.doc"});
    PathList newPaths = test::MakePathList({L"C:\\old\\left.over"});
    EXPECT_FALSE(BuildCheckedNewPaths(current, L"n[COUNT]", newPaths));
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\d\\n1.txt", L"D:\\e\\n2.doc"}), test::Entries(newPaths));
}

// A path without a drive or a share is named in the message, after the explanation.
TEST(RenameRefusals, PathWithoutDriveOrShareIsNamed) {
    const PathList current = test::MakePathList({L"C:\\d\\a.txt", L"d\\b.txt"});
    PathList newPaths;
    const std::optional<Refusal> refusal = BuildCheckedNewPaths(current, L"x[COUNT]", newPaths);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(L"This item cannot be renamed: its path does not start with a drive letter or a "
              L"network share.\nd\\b.txt",
              refusal->message);
    EXPECT_TRUE(newPaths.IsEmpty());
}

}  // namespace
}  // namespace renamory
