/*
 * Tests how the keyboard settings record is kept on disk. TCommonSaver reads and writes it as six
 * little-endian 32-bit fields, MergeSettings combines two changed copies field by field, and
 * TSharedSettingsFile lets two programs share one file. A TSharedSettingsFile keeps the record it
 * last loaded or saved as its base. Its Save merges in, and reports as `theirs`, a record written
 * in the meantime, and Reload takes such a record in once.
 */
#include "keyboard/Cmsaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "support/TempFolder.h"

namespace zelpa {
namespace {

// 30 bytes: the six fields 1, 3, 0x0201, 1, -1, 0x7F000000, then six bytes beyond the record.
const std::string kFileBytes(
    "\x01\x00\x00\x00"
    "\x03\x00\x00\x00"
    "\x01\x02\x00\x00"
    "\x01\x00\x00\x00"
    "\xFF\xFF\xFF\xFF"
    "\x00\x00\x00\x7F"
    "\xAA\xBB\xCC\xDD\xEE\xFF",
    30);

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream writes and closes within this statement, so the next line reads a complete
// file.
void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every field is nonzero, so a test can see whether Load overwrote each field, even with zeros.
const TKeyboardSettings kJunk{9, 9, 9, 9, 9, 9};

class SettingsFile : public ::testing::Test {
  protected:
    TTempFolder folder;
    const std::filesystem::path path = folder / "jamkey.dat";
    TCommonSaver saver;
};

struct TLoadCase {
    std::size_t fileSize;
    TKeyboardSettings expected;
};

TEST_F(SettingsFile, LoadFillsTheRecordFromTheFrontOfTheFile) {
    const TLoadCase cases[] = {
        {0, {}},
        {10, {1, 3, 0x0201, 0, 0, 0}},  // ClearOnCopy gets two bytes, zero above them
        {24, {1, 3, 0x0201, 1, -1, 0x7F000000}},
        {30, {1, 3, 0x0201, 1, -1, 0x7F000000}},  // bytes after the record are ignored
    };
    // Each size starts from kJunk. An empty file still counts as read (0) and gives all zeros. At
    // 10 bytes the third field gets the bytes 01 02, read as 0x0201, and the fields beyond it get
    // zeros.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileSize);
        WriteAll(path, kFileBytes.substr(0, c.fileSize));
        TKeyboardSettings settings = kJunk;
        EXPECT_EQ(saver.Load(path, settings), 0);
        EXPECT_EQ(settings, c.expected);
    }
}

TEST_F(SettingsFile, LoadWithoutAFileGivesMinusOneAndZeros) {
    TKeyboardSettings settings = kJunk;
    EXPECT_EQ(saver.Load(path, settings), -1);
    EXPECT_EQ(settings, TKeyboardSettings{});
}

TEST_F(SettingsFile, LoadOfAnUnreadableFileThrowsAndLeavesZeros) {
    std::filesystem::create_directory(path);
    TKeyboardSettings settings = kJunk;
    EXPECT_THROW(saver.Load(path, settings), std::system_error);
    EXPECT_EQ(settings, TKeyboardSettings{});
}

TEST_F(SettingsFile, SaveWritesTheSixFieldsLittleEndianAndLoadReadsThemBack) {
    const TKeyboardSettings settings{1, tpHexRef, 0, tpEucKr, 1, -2};
    // Save returns false on success. The expected bytes show tpHexRef stored as 3, tpEucKr as 1,
    // and -2 as FE FF FF FF in two's complement.
    ASSERT_FALSE(saver.Save(path, settings));
    EXPECT_EQ(ReadAll(path), std::string("\x01\x00\x00\x00"
                                         "\x03\x00\x00\x00"
                                         "\x00\x00\x00\x00"
                                         "\x01\x00\x00\x00"
                                         "\x01\x00\x00\x00"
                                         "\xFE\xFF\xFF\xFF",
                                         24));
    TKeyboardSettings loaded;
    EXPECT_EQ(saver.Load(path, loaded), 0);
    EXPECT_EQ(loaded, settings);
}

TEST_F(SettingsFile, SaveReplacesALongerFileWithTheRecordAndLeavesNoTemporaryFile) {
    WriteAll(path, kFileBytes);
    ASSERT_FALSE(saver.Save(path, {}));
    // The file is exactly 24 zero bytes, so the six trailing bytes of the old file are gone too.
    // The single folder entry left is the settings file, so no temporary file remains.
    EXPECT_EQ(ReadAll(path), std::string(24, '\0'));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(SettingsFile, FailedSavesAreReportedAndLeaveNoTemporaryFile) {
    EXPECT_TRUE(saver.Save(folder / "missing" / "jamkey.dat", {}));

    // An occupied folder in the file's place makes the final rename fail.
    std::filesystem::create_directories(path / "occupied");
    EXPECT_TRUE(saver.Save(path, {}));
    // The folder stays in place and is the only entry left, so the temporary file was removed
    // after the failed rename.
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

struct TMergeCase {
    const char* what;
    TKeyboardSettings base;
    TKeyboardSettings mine;
    TKeyboardSettings theirs;
    TKeyboardSettings expected;
};

TEST(MergeSettings, TheLearnersChangesWinFieldByFieldAndTheOtherProgramKeepsTheRest) {
    const TKeyboardSettings base{1, tpUnicode, 0, tpUnicode, 0, 5};
    const TMergeCase cases[] = {
        {"nothing changed", base, base, base, base},
        {"only here",
         base,
         {1, tpHexRef, 1, tpUnicode, 0, 5},
         base,
         {1, tpHexRef, 1, tpUnicode, 0, 5}},
        {"only there",
         base,
         base,
         {0, tpEucKr, 0, tpDecimalRef, 1, 6},
         {0, tpEucKr, 0, tpDecimalRef, 1, 6}},
        {"different fields",
         base,
         {1, tpHexRef, 0, tpUnicode, 0, 5},
         {1, tpUnicode, 0, tpEucKr, 1, 5},
         {1, tpHexRef, 0, tpEucKr, 1, 5}},
        {"the same field: here wins",
         base,
         {1, tpHexRef, 0, tpUnicode, 0, 5},
         {1, tpDecimalRef, 1, tpUnicode, 0, 5},
         {1, tpHexRef, 1, tpUnicode, 0, 5}},
        {"the same change on both sides",
         base,
         {1, tpEucKr, 0, tpUnicode, 0, 5},
         {1, tpEucKr, 0, tpUnicode, 0, 5},
         {1, tpEucKr, 0, tpUnicode, 0, 5}},
        {"the flag and the reserved word too",
         {0, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 77},
         {1, 0, 0, 0, 0, 77}},
        {"values no dialog writes",
         base,
         {1, 9, 0, tpUnicode, 0, 5},
         {1, tpUnicode, 2, -4, 0, 5},
         {1, 9, 2, -4, 0, 5}},
    };
    // For each field, a value that mine changed from base wins; otherwise theirs is taken. In the
    // same-field case CopyPattern becomes tpHexRef here and tpDecimalRef there, giving tpHexRef,
    // while ClearOnCopy changed only there and becomes 1. Values are not range-checked, so 9 and
    // -4 pass through.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MergeSettings(c.base, c.mine, c.theirs), c.expected);
    }
}

// Two programs (A and B) with one settings file, each with its own TSharedSettingsFile.
class TwoProgramsOnOneFile : public SettingsFile {
  protected:
    // The file starts as kStart and both programs load it, so kStart is the base of both.
    TwoProgramsOnOneFile() {
        EXPECT_FALSE(saver.Save(path, kStart));
        EXPECT_EQ(fileA.Load(settingsA), 0);
        EXPECT_EQ(fileB.Load(settingsB), 0);
    }
    // Reads the file through the plain saver, independent of what either shared file remembers;
    // Load's result code is ignored.
    TKeyboardSettings OnDisk() const {
        TKeyboardSettings settings;
        saver.Load(path, settings);
        return settings;
    }

    const TKeyboardSettings kStart{1, tpUnicode, 0, tpUnicode, 0, 0};
    TSharedSettingsFile fileA{path};
    TSharedSettingsFile fileB{path};
    TKeyboardSettings settingsA;
    TKeyboardSettings settingsB;
};

TEST_F(TwoProgramsOnOneFile, TheLaterSaveKeepsWhatTheEarlierOneWrote) {
    settingsA.CopyPattern = tpHexRef;
    settingsB.PastePattern = tpEucKr;
    settingsB.ClearOnPaste = 1;

    const auto savedA = fileA.Save(settingsA);
    EXPECT_FALSE(savedA.error);
    EXPECT_EQ(savedA.theirs, std::nullopt);
    // B finds A's record on disk and reports it. It merges that record into settingsB (A's
    // CopyPattern, B's PastePattern and ClearOnPaste) and writes the result.
    const auto savedB = fileB.Save(settingsB);
    EXPECT_FALSE(savedB.error);
    EXPECT_EQ(savedB.theirs, (TKeyboardSettings{1, tpHexRef, 0, tpUnicode, 0, 0}));
    const TKeyboardSettings both{1, tpHexRef, 0, tpEucKr, 1, 0};
    EXPECT_EQ(settingsB, both);
    EXPECT_EQ(OnDisk(), both);

    // A, still running, takes B's choices in and keeps its own.
    settingsA.ClearOnCopy = 1;
    // Reload returns the record on disk and merges it into settingsA. A's local ClearOnCopy change
    // survives, because a program's own change wins the merge.
    EXPECT_EQ(fileA.Reload(settingsA), both);
    EXPECT_EQ(settingsA, (TKeyboardSettings{1, tpHexRef, 1, tpEucKr, 1, 0}));
    EXPECT_EQ(fileA.Reload(settingsA), std::nullopt);  // taken in once
    EXPECT_FALSE(fileA.Save(settingsA).error);
    EXPECT_EQ(OnDisk(), settingsA);
}

TEST_F(TwoProgramsOnOneFile, AFieldBothChangedTakesTheValueOfTheLaterSave) {
    settingsA.CopyPattern = tpHexRef;
    settingsB.CopyPattern = tpDecimalRef;
    // Both programs changed CopyPattern from tpUnicode. B saves later and its own change wins its
    // merge, so the file ends with B's tpDecimalRef.
    fileA.Save(settingsA);
    EXPECT_TRUE(fileB.Save(settingsB).theirs);
    EXPECT_EQ(OnDisk().CopyPattern, tpDecimalRef);
}

TEST_F(TwoProgramsOnOneFile, AProgramAloneNeverSeesItsOwnSavesAsAnotherProgramsChange) {
    for (const std::int32_t pattern : {tpHexRef, tpEucKr, tpUnicode}) {
        settingsA.CopyPattern = pattern;
        const auto saved = fileA.Save(settingsA);
        EXPECT_FALSE(saved.error);
        EXPECT_EQ(saved.theirs, std::nullopt);
        EXPECT_EQ(fileA.Reload(settingsA), std::nullopt);
        EXPECT_EQ(OnDisk(), settingsA);
    }
}

TEST_F(TwoProgramsOnOneFile, ARewriteOfTheSameRecordOrAMissingFileIsNoChange) {
    settingsA.CopyPattern = tpHexRef;
    WriteAll(path, kFileBytes.substr(0, 24));  // another record...
    WriteAll(path, std::string(reinterpret_cast<const char*>(SettingsToBytes(kStart).data()), 24) +
                       "longer");  // ...and back to the one read, with bytes after it
    // Only the record's 24 bytes are compared. A rewrite that ends with the record A read is no
    // change, whether or not bytes follow it.
    EXPECT_EQ(fileA.Reload(settingsA), std::nullopt);

    std::filesystem::remove(path);
    EXPECT_EQ(fileA.Reload(settingsA), std::nullopt);
    EXPECT_EQ(settingsA, (TKeyboardSettings{1, tpHexRef, 0, tpUnicode, 0, 0}));
    EXPECT_FALSE(fileA.Save(settingsA).error);  // the file is made again with A's record
    EXPECT_EQ(OnDisk(), settingsA);
}

TEST_F(TwoProgramsOnOneFile, BothStartingWithoutAFileKeepEachOthersChoices) {
    std::filesystem::remove(path);
    TSharedSettingsFile first(path);
    TSharedSettingsFile second(path);
    TKeyboardSettings one;
    TKeyboardSettings two;
    // Neither program finds a file, so both bases are all zeros. The second save then keeps the
    // first's CopyPattern beside its own PastePattern.
    EXPECT_EQ(first.Load(one), -1);
    EXPECT_EQ(second.Load(two), -1);
    one = {1, tpEucKr, 0, 0, 0, 0};
    two = {1, 0, 0, tpHexRef, 0, 0};
    first.Save(one);
    EXPECT_TRUE(second.Save(two).theirs);
    EXPECT_EQ(OnDisk(), (TKeyboardSettings{1, tpEucKr, 0, tpHexRef, 0, 0}));
}

TEST_F(TwoProgramsOnOneFile, AnUnreadableFileIsReportedByReloadAndLeavesTheSettings) {
    settingsA.CopyPattern = tpHexRef;
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    // Unlike Load, a failing Reload throws without touching the record, so the local tpHexRef is
    // kept.
    EXPECT_THROW(fileA.Reload(settingsA), std::system_error);
    EXPECT_EQ(settingsA, (TKeyboardSettings{1, tpHexRef, 0, tpUnicode, 0, 0}));
    const auto saved = fileA.Save(settingsA);
    EXPECT_TRUE(saved.error);
    EXPECT_EQ(saved.theirs, std::nullopt);
}

}  // namespace
}  // namespace zelpa
