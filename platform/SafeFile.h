#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ScopedOverride.h"

namespace platform {

// The whole content of the regular file at `path`. Throws TFileError (a std::system_error) when it
// cannot be read or is no regular file: a device or a pipe could feed a reader forever.
std::string ReadFileWhole(const std::filesystem::path& path);
// The same, or std::nullopt when nothing is there.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path);
// The same, but a file larger than `largest` bytes is refused unread: std::system_error with
// EFBIG.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path, std::size_t largest);
// The same for a small file of settings, which no file the programs write comes near:
// std::nullopt also when it is larger than `largest` bytes, so that it counts as missing, unread.
std::optional<std::string> ReadSmallFileIfExists(const std::filesystem::path& path,
                                                 std::size_t largest);
// The regular file at `path` opened for reading from its start, for readers that need only its
// front; std::nullopt when nothing is there, std::system_error as above.
std::optional<std::ifstream> OpenIfExists(const std::filesystem::path& path);

// One version of a file on disk: any write to it, or a file renamed over it, makes another.
struct TFileStamp {
    // False when nothing is at the path.
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const TFileStamp&) const = default;
};

// The version of the file at `path` now (following symbolic links); one that does not exist
// when the file cannot be looked at.
TFileStamp StampOf(const std::filesystem::path& path);

// Writes through a buffer to an open file and remembers the error number of the first write that
// failed, so that a full disk is reported as such and not as some later error.
class TFileStreamBuf : public std::streambuf {
  public:
    explicit TFileStreamBuf(int descriptor);
    TFileStreamBuf(const TFileStreamBuf&) = delete;
    TFileStreamBuf& operator=(const TFileStreamBuf&) = delete;

    // 0 while every write succeeded, else the error number of the first that failed.
    int Error() const { return FError; }

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

  private:
    bool WriteOut(const char* data, std::size_t size);

    int FDescriptor;
    std::vector<char> FBuffer;
    std::size_t FWritten = 0;
    // Bytes the disk was asked to start writing.
    std::size_t FStarted = 0;
    int FError = 0;
};

// Writes a file through a new temporary file in the same folder that replaces the target only
// when it was written whole, so a failed or interrupted save leaves the previous file intact.
// The temporary file has no name until it is complete, where the file system allows; otherwise,
// and between naming and replacing, it has a hidden name and stays locked while its writer
// lives, so that the leftover of a killed writer is told apart and removed (RemoveStaleSaves).
// A target that is a symbolic link has the file it points to replaced.
class TSafeFileWriter {
  public:
    // Creates the temporary file; throws TFileError when it cannot be created or when the
    // target exists and may not be written. The first save into a folder removes the leftovers
    // of dead writers there.
    explicit TSafeFileWriter(const std::filesystem::path& target);
    // Removes the temporary file unless `Commit` succeeded.
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    std::ostream& Stream() { return FStream; }
    // Completes the temporary file and renames it over the target; throws std::system_error, with
    // the error number of the first failure, when any write failed or the rename fails. With
    // `expected`, the target must still be that version (the one its writer read or wrote last),
    // else nothing is replaced and the error is TFileProblem::ChangedOnDisk.
    void Commit(const std::optional<TFileStamp>& expected = std::nullopt);
    // The version of the target this save made, once committed.
    const TFileStamp& Stamp() const { return FStamp; }

  private:
    std::filesystem::path FTarget;
    std::filesystem::path FFolder;
    // Named only when the file system cannot make an unnamed file, or once linked for the rename.
    std::filesystem::path FTemporary;
    int FDescriptor = -1;
    TFileStreamBuf FBuffer;
    std::ostream FStream;
    bool FCommitted = false;
    TFileStamp FStamp;
};

// Writes `bytes` as the whole new content of `target` through a TSafeFileWriter; throws
// std::system_error when the file cannot be written, leaving the previous one intact.
void WriteFileWhole(const std::filesystem::path& target, std::string_view bytes);

// Removes from `folder` the temporary files of saves whose writer has ended (killed between
// creating and renaming); the file of a save still under way stays. Failures are ignored.
void RemoveStaleSaves(const std::filesystem::path& folder);

// A failure of the disk under a save, for tests.
struct TWriteFault {
    // Bytes a save may write before its writes fail.
    std::size_t bytesAllowed = 0;
    // The error number of the failure, such as ENOSPC.
    int error = 0;
};

// While it lives, every save fails as `fault` says, as on a full or failing disk.
class TWriteFaultScope : TScopedOverride<std::optional<TWriteFault>> {
  public:
    explicit TWriteFaultScope(TWriteFault fault);
};

}  // namespace platform
