#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <thread>

#include "platform/FileError.h"

namespace platform {
namespace {

constexpr int kNameAttempts = 100;
constexpr int kSuffixLength = 6;
constexpr std::size_t kBufferSize = 64 * 1024;
// Bytes written before the disk is asked to start on them.
constexpr std::size_t kHeadStartBytes = 1024 * 1024;
// Every temporary file of a save is named so; a hidden name unlike any target's, so one left
// behind never passes for a document of the folder.
constexpr std::string_view kTemporaryPrefix = ".zelpa-save-";

std::optional<TWriteFault>& FaultSlot() {
    static std::optional<TWriteFault> fault;
    return fault;
}

TFileError SaveError(int code, const std::filesystem::path& target) {
    return TFileError(std::error_code(code != 0 ? code : EIO, std::generic_category()),
                      TFileAction::Save, target);
}

TFileError OpenError(std::error_code code, const std::filesystem::path& path) {
    return TFileError(code, TFileAction::Open, path);
}

std::string RandomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix;
    for (int i = 0; i < kSuffixLength; ++i) {
        suffix += kLetters[pick(device)];
    }
    return suffix;
}

std::filesystem::path TemporaryName(const std::filesystem::path& folder) {
    return folder / (std::string(kTemporaryPrefix) + RandomSuffix());
}

// The file a save replaces: where a symbolic link points, so the link stays a link. Throws when
// an existing file may not be written, as writing it in place would.
std::filesystem::path ReplacedFile(const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::path file = target;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) {
        file = std::filesystem::weakly_canonical(target, error);
        if (error) {
            throw TFileError(error, TFileAction::Save, target);
        }
    }
    if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT) {
        throw SaveError(errno, target);
    }
    return file;
}

TFileStamp StampOfStat(const struct stat& status) {
    return {
        true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
        static_cast<std::uint64_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

bool SameFile(int descriptor, const std::filesystem::path& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Creates a hidden file that did not exist before beside the target, locked for as long as the
// descriptor stays open; returns the descriptor and sets `name`. A file removed as stale between
// its creation and its locking is given up for another.
int CreateLockedSibling(const std::filesystem::path& folder, const std::filesystem::path& target,
                        std::filesystem::path& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate = TemporaryName(folder);
        const int descriptor =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) {
                continue;
            }
            throw SaveError(errno, target);
        }
        if (::flock(descriptor, LOCK_EX) == 0 && SameFile(descriptor, candidate)) {
            name = candidate;
            return descriptor;
        }
        ::close(descriptor);
    }
    throw SaveError(EEXIST, target);
}

// Folders this process has already rid of stale temporary files.
bool FirstSaveInto(const std::filesystem::path& folder) {
    static std::set<std::filesystem::path> cleaned;
    return cleaned.insert(folder).second;
}

// Opens the temporary file of a save in `folder`: unnamed where the file system can make one, else
// under a hidden name (set in `name`). Either way it is locked while its writer lives. The first
// save into a folder removes the leftovers of dead writers there first.
int OpenTemporary(const std::filesystem::path& folder, const std::filesystem::path& target,
                  std::filesystem::path& name) {
    if (FirstSaveInto(folder)) {
        RemoveStaleSaves(folder);
    }
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
        ::flock(descriptor, LOCK_EX);
        return descriptor;
    }
    // File systems without unnamed files answer one of these.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        throw SaveError(errno, target);
    }
    return CreateLockedSibling(folder, target, name);
}

// Gives the unnamed file at `descriptor` a hidden name in `folder`, so it can be renamed over the
// target (a link never replaces a file).
std::filesystem::path LinkTemporary(int descriptor, const std::filesystem::path& folder,
                                    const std::filesystem::path& target) {
    const std::string opened = "/proc/self/fd/" + std::to_string(descriptor);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate = TemporaryName(folder);
        if (::linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            return candidate;
        }
        if (errno != EEXIST) {
            throw SaveError(errno, target);
        }
    }
    throw SaveError(EEXIST, target);
}

// Waits until the file or folder has reached the disk, so a power loss after the rename cannot
// leave the new name on a file whose content never arrived. Returns 0 or the error number.
int SyncToDisk(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    const int result = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return result;
}

// The regular file a save is about to replace, held open so that the rename does not free it:
// freeing a large file's blocks (and discarding them, on some disks) takes about as long as
// writing them. -1 when there is none.
int OpenReplaced(const std::filesystem::path& target) {
    const int descriptor = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat opened {};
    if (descriptor >= 0 && (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode))) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Closes a replaced file held by OpenReplaced on a thread of its own, which frees its blocks
// while the learner goes on; a process that ends meanwhile has them freed all the same. Without
// a thread to spare the save frees them itself: the save is done and must not fail now.
void LetGo(int replaced) {
    if (replaced < 0) {
        return;
    }
    try {
        std::thread([replaced] { ::close(replaced); }).detach();
    } catch (const std::system_error&) {
        ::close(replaced);
    }
}

}  // namespace

TFileStreamBuf::TFileStreamBuf(int descriptor) : FDescriptor(descriptor), FBuffer(kBufferSize) {
    setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
}

TFileStreamBuf::int_type TFileStreamBuf::overflow(int_type ch) {
    if (sync() != 0) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

std::streamsize TFileStreamBuf::xsputn(const char* data, std::streamsize count) {
    const auto size = static_cast<std::size_t>(count);
    if (size < FBuffer.size()) {
        return std::streambuf::xsputn(data, count);
    }
    // A piece as large as the buffer goes straight to the file, after what waits before it.
    return sync() == 0 && WriteOut(data, size) ? count : 0;
}

int TFileStreamBuf::sync() {
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    const bool written = WriteOut(pbase(), pending);
    setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
    return written ? 0 : -1;
}

bool TFileStreamBuf::WriteOut(const char* data, std::size_t size) {
    if (FError != 0) {
        return false;
    }
    if (const std::optional<TWriteFault>& fault = FaultSlot();
        fault && FWritten + size > fault->bytesAllowed) {
        size = fault->bytesAllowed > FWritten ? fault->bytesAllowed - FWritten : 0;
        FError = fault->error;
    }
    while (size > 0) {
        const ssize_t count = ::write(FDescriptor, data, size);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            FError = errno;
            return false;
        }
        data += count;
        size -= static_cast<std::size_t>(count);
        FWritten += static_cast<std::size_t>(count);
    }
    // The disk starts on each piece written while the rest is prepared, so the sync that ends
    // the save waits for less. Only a head start: the sync still decides.
    if (FWritten - FStarted >= kHeadStartBytes) {
        ::sync_file_range(FDescriptor, static_cast<off_t>(FStarted),
                          static_cast<off_t>(FWritten - FStarted), SYNC_FILE_RANGE_WRITE);
        FStarted = FWritten;
    }
    return FError == 0;
}

TSafeFileWriter::TSafeFileWriter(const std::filesystem::path& target)
    : FTarget(ReplacedFile(target)),
      FFolder(FTarget.parent_path().empty() ? "." : FTarget.parent_path()),
      FDescriptor(OpenTemporary(FFolder, FTarget, FTemporary)),
      FBuffer(FDescriptor),
      FStream(&FBuffer) {}

TSafeFileWriter::~TSafeFileWriter() {
    if (!FCommitted && !FTemporary.empty()) {
        ::unlink(FTemporary.c_str());
    }
    if (FDescriptor >= 0) {
        ::close(FDescriptor);
    }
}

TFileStamp StampOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? StampOfStat(status) : TFileStamp{};
}

void TSafeFileWriter::Commit(const std::optional<TFileStamp>& expected) {
    FStream.flush();
    if (!FStream || FBuffer.Error() != 0) {
        throw SaveError(FBuffer.Error(), FTarget);
    }
    if (::fsync(FDescriptor) != 0) {
        throw SaveError(errno, FTarget);
    }
    // Looked at once the new content is on disk, as near the rename as can be, so another
    // program's write is seen whenever it came before this save could take its place.
    struct stat previous {};
    const bool replacing = ::stat(FTarget.c_str(), &previous) == 0;
    if (expected && (replacing ? StampOfStat(previous) : TFileStamp{}) != *expected) {
        throw TFileError(TFileProblem::ChangedOnDisk, TFileAction::Save, FTarget);
    }
    // A replaced file keeps its permissions.
    if (replacing) {
        ::fchmod(FDescriptor, previous.st_mode & 07777);
    }
    struct stat written {};
    if (::fstat(FDescriptor, &written) != 0) {
        throw SaveError(errno, FTarget);
    }
    if (FTemporary.empty()) {
        FTemporary = LinkTemporary(FDescriptor, FFolder, FTarget);
    }
    const int replaced = OpenReplaced(FTarget);
    if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0) {
        const int error = errno;
        LetGo(replaced);
        throw SaveError(error, FTarget);
    }
    FCommitted = true;
    FStamp = StampOfStat(written);
    // The rename itself lives in the folder; a folder that cannot be synced changes nothing more.
    SyncToDisk(FFolder);
    LetGo(replaced);
}

void RemoveStaleSaves(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        if (!path.filename().string().starts_with(kTemporaryPrefix)) {
            continue;
        }
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor < 0) {
            continue;
        }
        // A live writer holds its lock; the lock of a dead one went with it.
        struct stat opened {};
        if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && SameFile(descriptor, path)) {
            ::unlink(path.c_str());
        }
        ::close(descriptor);
    }
}

TWriteFaultScope::TWriteFaultScope(TWriteFault fault) : TScopedOverride(FaultSlot(), fault) {}

std::optional<std::ifstream> OpenIfExists(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    if (error)
        throw OpenError(error, path);
    if (!std::filesystem::is_regular_file(status)) {
        throw OpenError(std::filesystem::is_directory(status)
                            ? std::make_error_code(std::errc::is_a_directory)
                            : make_error_code(TFileProblem::NotRegularFile),
                        path);
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw OpenError(std::error_code(errno != 0 ? errno : EIO, std::generic_category()), path);
    return in;
}

std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path) {
    return ReadFileIfExists(path, std::string().max_size());
}

std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path,
                                            std::size_t largest) {
    std::optional<std::ifstream> in = OpenIfExists(path);
    if (!in)
        return std::nullopt;
    // The size is asked of the open file, so the file measured is the file read.
    const std::streamoff size = in->seekg(0, std::ios::end).tellg();
    in->seekg(0);
    if (size < 0 || !*in)
        throw TFileError(std::error_code(EIO, std::generic_category()), TFileAction::Read, path);
    if (static_cast<std::uintmax_t>(size) > largest)
        throw TFileError(std::error_code(EFBIG, std::generic_category()), TFileAction::Read, path);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in->read(bytes.data(), size);
    // A file that shrank while it was read is read as far as it goes.
    bytes.resize(static_cast<std::size_t>(in->gcount()));
    if (in->bad())
        throw TFileError(std::error_code(EIO, std::generic_category()), TFileAction::Read, path);
    return bytes;
}

std::optional<std::string> ReadSmallFileIfExists(const std::filesystem::path& path,
                                                 std::size_t largest) {
    try {
        return ReadFileIfExists(path, largest);
    } catch (const std::system_error& error) {
        if (error.code() != std::errc::file_too_large)
            throw;
        return std::nullopt;
    }
}

std::string ReadFileWhole(const std::filesystem::path& path) {
    if (std::optional<std::string> bytes = ReadFileIfExists(path))
        return std::move(*bytes);
    throw OpenError(std::make_error_code(std::errc::no_such_file_or_directory), path);
}

void WriteFileWhole(const std::filesystem::path& target, std::string_view bytes) {
    TSafeFileWriter file(target);
    file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.Commit();
}

}  // namespace platform
