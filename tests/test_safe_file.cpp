/*
 * Tests the platform's safe file saving and whole-file reading on Linux. Each test makes files in
 * a fresh TTempFolder and drives either TSafeFileWriter (Stream, then Commit, optionally against a
 * TFileStamp taken by StampOf) or the WriteFileWhole and Read* helpers. It then checks the
 * target's bytes and the folder's entry count, because a save must leave only the target behind.
 * Crash and locking cases fork a child and sync with it over pipes, so the parent acts only once
 * the child has reached a known point. Disk failures are injected with TWriteFaultScope.
 */
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/FileError.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace platform {
namespace {

// Reads every byte without text translation; a file that cannot be opened gives an empty string,
// not an error.
std::string Content(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts every entry, hidden ones included, so a leftover temporary file shows up as one extra
// entry.
std::size_t EntryCount(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

// Descriptors of this process still open on deleted files of `folder`.
std::size_t HeldDeletedFiles(const std::filesystem::path& folder) {
    std::size_t held = 0;
    // Each entry here is a link to what that descriptor has open; Linux adds " (deleted)" to the
    // link of a file that has been unlinked.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A descriptor that closes while the loop runs makes read_symlink fail; the error code
        // stops this from throwing, and that descriptor is not counted.
        const std::string name = std::filesystem::read_symlink(entry.path(), error).string();
        held += !error && name.starts_with(folder.string()) && name.ends_with(" (deleted)") ? 1 : 0;
    }
    return held;
}

class SafeFileTest : public ::testing::Test {
  protected:
    TTempFolder folder;
    // Members are initialised in declaration order, so folder already exists when this path is
    // built from it.
    std::filesystem::path target = folder / "file.bin";

    // Writes "old" so a test can tell whether a save replaced the file or kept it.
    void WriteOld() { std::ofstream(target, std::ios::binary) << "old"; }
};

TEST_F(SafeFileTest, CommitReplacesTheFileAndKeepsItsPermissions) {
    WriteOld();
    // Narrows the mode to 0600 so the check after the commit shows that the new file took the old
    // file's mode, not a default one.
    std::filesystem::permissions(
        target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
        TSafeFileWriter file(target);
        file.Stream() << "new";
        file.Commit();
    }
    EXPECT_EQ(Content(target), "new");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // One entry means the temporary file did not outlive the replacement.
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST_F(SafeFileTest, ASaveUnderWayNamesNoFileAndATargetNearTheLengthLimitIsSaved) {
    // The temporary file stays unnamed until it replaces the target (the test folder lies on a
    // file system that makes unnamed files: ext4 or tmpfs), so a kill leaves nothing behind.
    const std::filesystem::path material = folder / (std::string(240, 'm') + ".ktg");
    // The name is 240 + 4 = 244 bytes, close to the 255-byte name limit of ext4 and tmpfs.
    TSafeFileWriter file(material);
    file.Stream() << std::string(200000, 'x');
    // 200000 bytes are already streamed, yet the folder lists nothing.
    EXPECT_EQ(EntryCount(folder.Path()), 0u);
    file.Commit();
    EXPECT_EQ(Content(material).size(), 200000u);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST_F(SafeFileTest, PiecesSmallerAndLargerThanTheBufferArriveInOrder) {
    // Around the writer's 64 KiB buffer: pieces that fit, fill it, pass it and follow a large one.
    std::string expected;
    {
        TSafeFileWriter file(target);
        char letter = 'a';
        // Running totals are 3, 65539, 65540, 131075, 331075, 401075 and 401077, and 401078 with
        // 'z'. Each piece has its own letter, so a piece that is dropped or reordered changes the
        // compared bytes.
        for (const std::size_t size :
             {std::size_t{3}, std::size_t{65536}, std::size_t{1}, std::size_t{65535},
              std::size_t{200000}, std::size_t{70000}, std::size_t{2}}) {
            const std::string piece(size, letter++);
            file.Stream().write(piece.data(), static_cast<std::streamsize>(size));
            expected += piece;
        }
        file.Stream() << 'z';
        expected += 'z';
        file.Commit();
    }
    const std::string content = Content(target);
    EXPECT_EQ(content.size(), expected.size());
    // EXPECT_TRUE keeps a mismatch from printing two 401078-byte strings; the size check above
    // still reports the lengths.
    EXPECT_TRUE(content == expected);
}

TEST_F(SafeFileTest, ReplacedFilesAreLetGoSoTheirSpaceIsFreed) {
    // Each replaced file is closed away from the saver; none stays held.
    for (char letter = 'a'; letter < 'u'; ++letter) {
        // Twenty saves, 'a' through 't', each replacing a 100000-byte file.
        WriteFileWhole(target, std::string(100000, letter));
    }
    EXPECT_EQ(Content(target), std::string(100000, 't'));
    // Polls for up to 500 × 10 ms = 5 s, since replaced files may be closed after WriteFileWhole
    // returns.
    for (int attempt = 0; attempt < 500 && HeldDeletedFiles(folder.Path()) > 0; ++attempt) {
        ::usleep(10000);
    }
    EXPECT_EQ(HeldDeletedFiles(folder.Path()), 0u);
}

TEST_F(SafeFileTest, AWriterKilledMidSaveLeavesTheOldFileAndNoOtherFile) {
    WriteOld();
    int ready[2];
    // The pipe lets the child signal that its data is written; the parent's read blocks until
    // then.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        TSafeFileWriter file(target);
        // The flush pushes the 300000 bytes out of the stream, so data has reached the unnamed
        // file before the kill.
        file.Stream() << std::string(300000, 'x') << std::flush;
        ::write(ready[1], "!", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(Content(target), "old");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST_F(SafeFileTest, StaleSavesOfDeadWritersGoAndThoseOfLiveWritersStay) {
    // A leftover of a writer killed between naming its file and renaming it is unlocked; a live
    // writer (here another process) holds the lock of its own.
    const std::filesystem::path stale = folder / ".zelpa-save-dead01";
    const std::filesystem::path live = folder / ".zelpa-save-live01";
    const std::filesystem::path stranger = folder / ".zelpa-other";
    for (const auto& path : {stale, live, stranger})
        std::ofstream(path) << "x";
    int locked[2];
    int release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        // The child holds an exclusive flock on live until the parent writes to release; the lock
        // goes with the child's exit.
        const int descriptor = ::open(live.c_str(), O_RDONLY);
        ::flock(descriptor, LOCK_EX);
        ::write(locked[1], "!", 1);
        char byte = 0;
        ::read(release[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    // Waits until the lock is surely held before the cleanup runs.
    ASSERT_EQ(::read(locked[0], &byte, 1), 1);

    RemoveStaleSaves(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(stranger));

    ::write(release[1], "!", 1);
    ::waitpid(writer, nullptr, 0);
    for (int descriptor : {locked[0], locked[1], release[0], release[1]})
        ::close(descriptor);
    // The holder has exited, so live is now unlocked and is treated as stale.
    RemoveStaleSaves(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(live));
}

TEST_F(SafeFileTest, TheFirstSaveIntoAFolderRemovesItsStaleSaves) {
    // An unlocked leftover with the prefix; the save must clear it, leaving only the target.
    std::ofstream(folder / ".zelpa-save-dead02") << "x";
    WriteFileWhole(target, "new");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST_F(SafeFileTest, AFailingDiskIsReportedByItsOwnErrorAndKeepsTheOldFile) {
    // Failures before the first byte, inside the buffer and after some of it reached the disk.
    const struct {
        // Bytes the fault scope lets through before each further write fails with error.
        std::size_t bytesAllowed;
        int error;
    } cases[] = {{0, ENOSPC}, {10, ENOSPC}, {100000, ENOSPC}, {10, EDQUOT}, {0, EIO}};
    for (const auto& fault : cases) {
        WriteOld();
        {
            const TWriteFaultScope disk({fault.bytesAllowed, fault.error});
            try {
                WriteFileWhole(target, std::string(200000, 'x'));
                ADD_FAILURE() << "the save succeeded";
            } catch (const std::system_error& error) {
                // Streaming bytesAllowed names the failing case in the report.
                EXPECT_EQ(error.code().value(), fault.error) << fault.bytesAllowed;
            }
        }
        EXPECT_EQ(Content(target), "old");
        EXPECT_EQ(EntryCount(folder.Path()), 1u);
    }
    // Once the scope is gone, saving works again.
    WriteFileWhole(target, "new");
    EXPECT_EQ(Content(target), "new");
}

TEST_F(SafeFileTest, ALinkedTargetHasTheFileItPointsToReplaced) {
    const std::filesystem::path real = folder / "real.bin";
    std::ofstream(real) << "old";
    // target is a link to real.
    std::filesystem::create_symlink(real, target);
    WriteFileWhole(target, "new");
    // The link itself stays a link, and the file it points to gets the new bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    EXPECT_EQ(Content(real), "new");
}

TEST_F(SafeFileTest, AReadOnlyTargetIsRefusedAndKept) {
    WriteOld();
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    // The folder is open to everybody, so only the target itself can refuse the save.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    // Root ignores file modes, so the save runs as an unprivileged user; the lambda's 1 marks a
    // refusal.
    const int refused = AsAnUnprivilegedUser([&] {
        try {
            WriteFileWhole(target, "new");
            return 0;
        } catch (const std::system_error&) {
            return 1;
        }
    });
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(Content(target), "old");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST_F(SafeFileTest, ASaveExpectingAVersionReplacesOnlyThatVersion) {
    const struct {
        const char* change;
        std::function<void(const std::filesystem::path&)> write;
    } cases[] = {
        {"none", [](const std::filesystem::path&) {}},
        {"replaced by another save",
         [](const std::filesystem::path& path) { WriteFileWhole(path, "old"); }},
        {"written in place",
         [](const std::filesystem::path& path) {
             // Appending gives "older" at the same path, so only the content, size and time mark
             // the change.
             std::ofstream(path, std::ios::binary | std::ios::app) << "er";
         }},
        {"removed", [](const std::filesystem::path& path) { std::filesystem::remove(path); }},
    };
    for (const auto& c : cases) {
        WriteOld();
        const TFileStamp read = StampOf(target);
        c.write(target);
        // An empty string stands for a removed target.
        const std::string before = std::filesystem::exists(target) ? Content(target) : "";
        TSafeFileWriter file(target);
        file.Stream() << "new";
        if (std::string_view(c.change) == "none") {
            // Nothing changed since the stamp was read, so the commit succeeds.
            file.Commit(read);
            EXPECT_EQ(Content(target), "new");
            // After the commit, Stamp describes the new file, so it can be the expected version of
            // a later save.
            EXPECT_EQ(file.Stamp(), StampOf(target));
            EXPECT_NE(file.Stamp(), read);
            continue;
        }
        try {
            file.Commit(read);
            ADD_FAILURE() << c.change;
        } catch (const std::system_error& error) {
            // Each change made after the stamp was read makes Commit throw ChangedOnDisk and leave
            // the disk as the change left it.
            EXPECT_EQ(error.code(), TFileProblem::ChangedOnDisk) << c.change;
        }
        EXPECT_EQ(std::filesystem::exists(target) ? Content(target) : "", before) << c.change;
    }
    // Nothing there was a version too: a file made meanwhile is not written over.
    std::filesystem::remove(target);
    // The stamp of an absent file has exists false; committing against it requires that the target
    // still be absent.
    const TFileStamp none = StampOf(target);
    EXPECT_FALSE(none.exists);
    WriteOld();
    TSafeFileWriter file(target);
    EXPECT_THROW(file.Commit(none), std::system_error);
    EXPECT_EQ(Content(target), "old");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST_F(SafeFileTest, AbandonedSaveLeavesTheOldFile) {
    WriteOld();
    {
        TSafeFileWriter file(target);
        // Destroyed without Commit.
        file.Stream() << "half";
    }
    EXPECT_EQ(Content(target), "old");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST_F(SafeFileTest, FailedStreamIsReportedAndLeavesTheOldFile) {
    WriteOld();
    TSafeFileWriter file(target);
    file.Stream() << "partial";
    // Marks the stream failed; Commit must report this rather than install the partial data.
    file.Stream().setstate(std::ios::badbit);
    EXPECT_THROW(file.Commit(), std::system_error);
    EXPECT_EQ(Content(target), "old");
}

TEST_F(SafeFileTest, FailedRenameIsReported) {
    // A non-empty directory at the target's path makes the replacement fail.
    std::filesystem::create_directories(target / "inside");
    TSafeFileWriter file(target);
    file.Stream() << "x";
    EXPECT_THROW(file.Commit(), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
}

TEST_F(SafeFileTest, MissingFolderThrowsAtCreation) {
    // Throws already in the constructor, before any Stream or Commit call.
    EXPECT_THROW(TSafeFileWriter(folder / "no" / "file.bin"), std::system_error);
}

TEST_F(SafeFileTest, WholeFileReadsGiveRegularFilesOnly) {
    // Six bytes with NUL, CR LF and 0xFF check that reading neither translates text nor stops at
    // NUL.
    const std::string bytes("a\0b\r\n\xFF", 6);
    std::ofstream(target, std::ios::binary) << bytes;
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "sub");

    EXPECT_EQ(ReadFileWhole(target), bytes);
    EXPECT_EQ(ReadFileIfExists(target), bytes);
    // A missing file gives nullopt here, while ReadFileWhole throws.
    EXPECT_EQ(ReadFileIfExists(folder / "missing"), std::nullopt);
    EXPECT_THROW(ReadFileWhole(folder / "missing"), std::system_error);
    // A pipe would block or feed the reader forever; a folder has no bytes.
    for (const char* name : {"pipe", "sub"})
        EXPECT_THROW(ReadFileIfExists(folder / name), std::system_error) << name;
}

TEST_F(SafeFileTest, ABoundedReadRefusesALargerFileUnread) {
    std::ofstream(target, std::ios::binary) << std::string(100, 'x');
    // The bound is inclusive: a 100-byte file passes at 100 and fails at 99 with EFBIG.
    EXPECT_EQ(ReadFileIfExists(target, 100)->size(), 100u);
    try {
        ReadFileIfExists(target, 99);
        ADD_FAILURE() << "a file beyond the bound was read";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), EFBIG);
    }
    // A sparse gigabyte takes no time to refuse, as nothing of it is read.
    std::filesystem::resize_file(target, std::uintmax_t{1} << 30);
    EXPECT_THROW(ReadFileIfExists(target, 1 << 20), std::system_error);
    // Absence is reported as nullopt even with a bound of 0.
    EXPECT_EQ(ReadFileIfExists(folder / "missing", 0), std::nullopt);
}

TEST_F(SafeFileTest, ASmallFileReadCountsALargerFileAsMissing) {
    std::ofstream(target, std::ios::binary) << std::string(100, 'x');
    EXPECT_EQ(ReadSmallFileIfExists(target, 100)->size(), 100u);
    // Over the bound gives nullopt here instead of EFBIG.
    EXPECT_EQ(ReadSmallFileIfExists(target, 99), std::nullopt);
    std::filesystem::resize_file(target, std::uintmax_t{1} << 30);
    EXPECT_EQ(ReadSmallFileIfExists(target, 1 << 16), std::nullopt);
    EXPECT_EQ(ReadSmallFileIfExists(folder / "missing", 1), std::nullopt);
    // Other failures are no size and still reported.
    EXPECT_THROW(ReadSmallFileIfExists(folder.Path(), 1 << 16), std::system_error);
}

}  // namespace
}  // namespace platform
