/*
 * Checks three path helpers against tables of inputs and expected outputs: FolderPrefix,
 * ParseNameBox and IsAbsoluteFileSystemPath. FolderPrefix turns the dialog's folder into the text
 * that is put before each name. ParseNameBox splits the name box text into full paths, joining
 * plain names to that folder and keeping absolute names unchanged. IsAbsoluteFileSystemPath
 * decides which strings count as absolute file-system paths.
 */
#include <gtest/gtest.h>

#include "renamory/gathering/FileSystemPath.h"
#include "renamory/gathering/NameBoxParser.h"

#include <string>
#include <vector>

namespace {

// A backslash is added only when the folder does not already end in one. An empty folder gives a
// lone backslash.
TEST(NameBoxParser, FolderPrefixEndsInOneBackslash) {
    EXPECT_EQ(L"C:\\", FolderPrefix(L"C:\\"));
    EXPECT_EQ(L"C:\\Data\\", FolderPrefix(L"C:\\Data"));
    EXPECT_EQ(L"\\", FolderPrefix(L""));
}

// Each case gives a folder, the name box text and the full paths expected, in the order the names
// are written.
TEST(NameBoxParser, TurnsTheNameBoxIntoFullPaths) {
    struct Case {
        const char* name;
        std::wstring folder;
        std::wstring text;
        std::vector<std::wstring> paths;
    };
    const Case cases[] = {
        {"two quoted names", L"C:\\Data\\", L"\"a.txt\" \"b.txt\"", {L"C:\\Data\\a.txt", L"C:\\Data\\b.txt"}},
        {"as the dialog writes them, with a trailing space", L"C:\\Data\\", L"\"a.txt\" \"b.txt\" ",
         {L"C:\\Data\\a.txt", L"C:\\Data\\b.txt"}},
        {"one unquoted name", L"C:\\Data\\", L"report 2.txt", {L"C:\\Data\\report 2.txt"}},
        {"an empty box gives the prefix alone", L"C:\\Data\\", L"", {L"C:\\Data\\"}},
        {"two spaces between quoted names keep the second", L"C:\\", L"\"a.txt\"  \"b.txt\"",
         {L"C:\\a.txt", L"C:\\ ", L"C:\\b.txt"}},
        {"text after the last quote is dropped", L"C:\\", L"\"a.txt\" \"b.txt", {L"C:\\a.txt"}},
        {"a first character that is not a quote", L"C:\\", L"x\"a.txt\"", {L"C:\\x", L"C:\\a.txt"}},
        {"a first space has no quote before it and stays", L"C:\\", L" \"a.txt\"", {L"C:\\ ", L"C:\\a.txt"}},
        // The dialog writes a name that begins with a space as it is: only the space after a
        // closing quote separates.
        {"a space right after an opening quote stays", L"C:\\", L"\" a.txt\"", {L"C:\\ a.txt"}},
        {"a second name beginning with a space", L"C:\\", L"\"x.txt\" \" a.txt\"", {L"C:\\x.txt", L"C:\\ a.txt"}},
        {"spaces inside a quoted name stay", L"C:\\", L"\"my file.txt\"", {L"C:\\my file.txt"}},
        {"empty quotes give nothing", L"C:\\", L"\"\"", {}},
        {"drive root prefix", L"C:\\", L"\"a\" \"b\"", {L"C:\\a", L"C:\\b"}},
        {"a folder without its backslash", L"C:\\Data", L"\"a\" \"b\"", {L"C:\\Data\\a", L"C:\\Data\\b"}},
        // A name typed as an absolute path is taken as it stands.
        {"a typed absolute path", L"C:\\Data", L"D:\\Photos", {L"D:\\Photos"}},
        {"a typed share path", L"C:\\Data", L"\\\\srv\\pub\\a.txt", {L"\\\\srv\\pub\\a.txt"}},
        {"quoted absolute and plain names", L"C:\\Data", L"\"D:\\x.txt\" \"y.txt\"", {L"D:\\x.txt", L"C:\\Data\\y.txt"}},
        // No file-system folder (Windows gives none for Computer or Libraries, Wine gives a
        // ::{...} name): a plain name has nowhere to go and never becomes \name.
        {"no folder, plain name", L"", L"report.docx", {}},
        {"no folder, quoted names", L"", L"\"a.txt\" \"b.txt\"", {}},
        {"no folder, empty box", L"", L"", {}},
        {"a shell folder that is no path", L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", L"\"a.txt\"", {}},
        {"no folder, absolute name", L"", L"C:\\Photos", {L"C:\\Photos"}},
    };
    // SCOPED_TRACE puts the case's name into any failure message, so a failing row can be found in
    // the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.paths, ParseNameBox(c.folder, c.text));
    }
}

// Only a drive letter followed by a colon and a backslash, or two backslashes followed by a server
// and a share, pass. Device, verbatim and NT prefixes, forward slashes and drive-relative forms
// are all rejected.
TEST(FileSystemPath, OnlyAbsolutePathsOfTheFileSystem) {
    struct Case {
        std::wstring path;
        bool absolute;
    };
    const Case cases[] = {
        {L"C:\\", true},
        {L"c:\\Data\\a.txt", true},
        {L"\\\\server\\share", true},
        {L"\\\\server\\share\\a.txt", true},
        {L"", false},
        {L"a.txt", false},
        {L"\\report.docx", false},
        {L"C:report.docx", false},
        {L"C:", false},
        {L"1:\\x", false},
        {L"C:/Data/a.txt", false},
        {L"\\\\server", false},
        {L"\\\\server\\", false},
        {L"\\\\\\share", false},
        {L"\\\\.\\PhysicalDrive0", false},
        {L"\\\\.\\C:", false},
        {L"\\\\?\\C:\\Data", false},
        {L"\\??\\C:\\Data", false},
        {L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", false},
    };
    // The path is printed with each failure, because the cases have no names.
    for (const Case& c : cases) {
        EXPECT_EQ(c.absolute, IsAbsoluteFileSystemPath(c.path)) << testing::PrintToString(c.path);
    }
}

}  // namespace
