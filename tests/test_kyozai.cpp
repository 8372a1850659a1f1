/*
 * Covers the path from a folder to a selected material. Files whose names hold a text in any case
 * are found below a folder and sorted with only ASCII letters folded. One of them is then chosen
 * by the path remembered in a config file: an exact match first, then a match ignoring case, else
 * the first path. The config tests fix the one-line CRLF format and the size above which the file
 * is treated as missing.
 */
#include "trainer/Kyozai.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace zelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class FindFilesTest : public ::testing::Test {
  protected:
    // Creates the parent folders as needed and writes a one-byte file.
    void File(const std::string& relative) {
        std::filesystem::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative) << "x";
    }
    // The trailing '/' makes Dir() plus a relative path equal the full paths FindFiles reports.
    std::string Dir() const { return folder.Path().string() + '/'; }

    TTempFolder folder;
};

// A name matches when it contains the text anywhere, in any case. So a.ktg.bak counts, while
// notes.txt, ktg (no dot) and the save file do not.
TEST_F(FindFilesTest, FindsEveryNameHoldingTheTextInAnyCaseBelowTheFolder) {
    for (const char* name : {"a.ktg", "sub/x.KTG", "sub/deeper/b.Ktg", "a.ktg.bak", "notes.txt",
                             "ktg", "sub/.zelpa-save-ab12cd"})
        File(name);
    std::filesystem::create_directories(folder / "y.ktg");  // a folder never matches
    std::vector<std::string> found;
    EXPECT_EQ(FindFiles(Dir(), ".ktg", true, &found), 4u);
    EXPECT_THAT(found, UnorderedElementsAre(Dir() + "a.ktg", Dir() + "sub/x.KTG",
                                            Dir() + "sub/deeper/b.Ktg", Dir() + "a.ktg.bak"));
    std::vector<std::string> bare;
    // With false, only bare file names are stored. The upper-case search text finds the same four
    // files.
    FindFiles(Dir(), ".KTG", false, &bare);
    EXPECT_THAT(bare, UnorderedElementsAre("a.ktg", "x.KTG", "b.Ktg", "a.ktg.bak"));
    EXPECT_EQ(FindFiles(Dir(), ".ktg", true), 4u);  // counting alone
}

// real/loop points back to the root and again points to real, so m.ktg can be reached along
// several routes. It must still be counted once, and the dangling link is no file at all.
TEST_F(FindFilesTest, EndsOnLinkLoopsAndSearchesEachRealFolderOnce) {
    File("real/m.ktg");
    std::filesystem::create_directory_symlink(folder.Path(), folder / "real" / "loop");
    std::filesystem::create_directory_symlink(folder / "real", folder / "again");
    std::filesystem::create_symlink(folder / "nowhere.ktg", folder / "dangling.ktg");
    std::vector<std::string> found;
    EXPECT_EQ(FindFiles(Dir(), ".ktg", true, &found), 1u);
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(FindFilesTest, AFolderThatCannotBeListedContributesNothing) {
    File("open/a.ktg");
    File("closed/b.ktg");
    // The root and open are made 0755 so another user can walk them. With mode 0, closed cannot be
    // listed by that user.
    for (const char* reachable : {"", "open"})
        ::chmod((folder / reachable).c_str(), 0755);
    ::chmod((folder / "closed").c_str(), 0);
    // The search runs as an unprivileged user so that the closed folder cannot be listed; the one
    // file it finds is open/a.ktg.
    EXPECT_EQ(
        AsAnUnprivilegedUser([&] { return static_cast<int>(FindFiles(Dir(), ".ktg", true)); }), 1);
    ::chmod((folder / "closed").c_str(), 0700);
    // A folder that does not exist counts 0 files.
    EXPECT_EQ(FindFiles(Dir() + "missing/", ".ktg", true), 0u);
}

TEST(KyozaiOrder, SortsOrdinallyIgnoringAsciiCaseAndKeepsCaseTwinsInOrder) {
    std::vector<std::string> paths{"/p/b.ktg", "/p/A.ktg", "/p/\xE3\x81\x82.ktg",
                                   "/p/a.ktg", "/p/_.ktg", "/p/B2.ktg"};
    // A and a keep their input order. "_" (0x5F) comes after every letter, as it does when letters
    // compare as upper case (0x41 to 0x5A). The byte 0xE3 sorts last, as an unsigned byte.
    SortIgnoringAsciiCase(paths);
    EXPECT_THAT(paths, ElementsAre("/p/A.ktg", "/p/a.ktg", "/p/b.ktg", "/p/B2.ktg", "/p/_.ktg",
                                   "/p/\xE3\x81\x82.ktg"));
    // A prefix of another name sorts first, here regardless of case.
    EXPECT_LT(CompareIgnoringAsciiCase("ab", "ABC"), 0);
    // Bytes above 0x7F are compared as they are, and the result is exactly 1, not just any
    // positive value.
    EXPECT_EQ(CompareIgnoringAsciiCase("\xE4", "\xC4"), 1);  // only ASCII letters fold
}

TEST(KyozaiOrder, TheRememberedPathSelectsExactlyThenIgnoringCaseElseTheFirst) {
    const std::vector<std::string> paths{"/p/A.ktg", "/p/a.ktg", "/p/b.ktg"};
    const struct {
        const char* remembered;
        std::size_t index;
    } cases[] = {
        {"/p/a.ktg", 1}, {"/p/A.ktg", 0}, {"/p/B.KTG", 2}, {"/p/gone.ktg", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RememberedIndex(paths, c.remembered), c.index) << c.remembered;
    // An empty list also gives 0.
    EXPECT_EQ(RememberedIndex({}, "x"), 0u);
}

TEST(RememberedPath, ReadsTheFirstLineAndWritesExactlyOne) {
    TTempFolder folder;
    const auto config = folder / "config.dat";
    EXPECT_EQ(ReadRememberedPath(config), "");  // missing
    const struct {
        std::string content;
        std::string first;
    } cases[] = {
        {"", ""},
        {"\r\n", ""},
        {"/p/a.ktg\r\nmore\r\n", "/p/a.ktg"},
        {"/p/\xFF\xFE/a.ktg", "/p/\xFF\xFE/a.ktg"},  // bytes that are no text come back whole
        {"/p/lf.ktg\nx", "/p/lf.ktg"},
    };
    for (const auto& c : cases) {
        std::ofstream(config, std::ios::binary | std::ios::trunc) << c.content;
        // Only the first line is returned, without its CR LF or LF. A file that is empty or starts
        // with a line break gives an empty path.
        EXPECT_EQ(ReadRememberedPath(config), c.first) << c.content;
    }
    WriteRememberedPath(config, "/p/\x82\xA0\xFF.ktg");
    std::ifstream in(config, std::ios::binary);
    // The path is written exactly as given, followed by CR LF.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "/p/\x82\xA0\xFF.ktg\r\n");
    std::filesystem::create_directory(folder / "folder.dat");
    // A folder in place of the file reads as an empty path.
    EXPECT_EQ(ReadRememberedPath(folder / "folder.dat"), "");  // unreadable
}

TEST(RememberedPath, AFileLargerThanAnyRealOneCountsAsMissingUnread) {
    TTempFolder folder;
    const auto config = folder / "config.dat";
    const struct {
        std::uintmax_t size;
        std::string first;
    } cases[] = {
        {kLargestConfigFile, "/p/a.ktg"},
        {kLargestConfigFile + 1, ""},
        {std::uintmax_t{1} << 30, ""},  // sparse
    };
    for (const auto& c : cases) {
        std::ofstream(config, std::ios::binary | std::ios::trunc) << "/p/a.ktg\r\n";
        // resize_file pads the file with zero bytes after the first line. A file of exactly
        // kLargestConfigFile bytes is still read, while one byte more gives an empty path.
        std::filesystem::resize_file(config, c.size);
        EXPECT_EQ(ReadRememberedPath(config), c.first) << c.size;
    }
}

}  // namespace
}  // namespace zelpa
