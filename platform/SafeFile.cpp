#include "platform/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include "platform/FileError.h"

namespace platform {
namespace {

constexpr int kNameAttempts = 100;
constexpr int kSuffixLength = 6;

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

// Creates a file that did not exist before ("x": exclusive creation) beside the target and
// returns its path. Its name is hidden, short and unlike the target's, so one left behind by a
// crash never passes for a document of the folder.
std::filesystem::path CreateUniqueSibling(const std::filesystem::path& target) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate =
            target.parent_path() / (".zelpa-save-" + RandomSuffix());
        errno = 0;
        if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) {
            std::fclose(file);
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

}  // namespace

TSafeFileWriter::TSafeFileWriter(const std::filesystem::path& target)
    : FTarget(ReplacedFile(target)), FTemporary(CreateUniqueSibling(FTarget)) {
    FStream.open(FTemporary, std::ios::binary | std::ios::trunc);
    if (!FStream) {
        const int code = errno;
        std::error_code ignored;
        std::filesystem::remove(FTemporary, ignored);
        throw SaveError(code, FTarget);
    }
}

TSafeFileWriter::~TSafeFileWriter() {
    if (!FCommitted) {
        FStream.close();
        std::error_code ignored;
        std::filesystem::remove(FTemporary, ignored);
    }
}

void TSafeFileWriter::Commit() {
    errno = 0;
    FStream.close();
    if (!FStream) {
        throw SaveError(errno, FTarget);
    }
    if (const int code = SyncToDisk(FTemporary)) {
        throw SaveError(code, FTarget);
    }
    std::error_code error;
    // A replaced file keeps its permissions.
    const auto previous = std::filesystem::status(FTarget, error);
    if (!error && std::filesystem::exists(previous)) {
        std::filesystem::permissions(FTemporary, previous.permissions(), error);
    }
    std::filesystem::rename(FTemporary, FTarget, error);
    if (error) {
        throw TFileError(error, TFileAction::Save, FTarget);
    }
    FCommitted = true;
    // The rename itself lives in the folder; a folder that cannot be synced changes nothing more.
    SyncToDisk(FTarget.parent_path().empty() ? "." : FTarget.parent_path());
}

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
    std::optional<std::ifstream> in = OpenIfExists(path);
    if (!in)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>()};
    if (in->bad())
        throw TFileError(std::error_code(EIO, std::generic_category()), TFileAction::Read, path);
    return bytes;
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
