#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {

// Writes a file through a new temporary file in the same folder that replaces the target only
// when it was written whole, so a failed or interrupted save leaves the previous file intact.
// A target that is a symbolic link has the file it points to replaced.
// The whole content of the regular file at `path`. Throws TFileError (a std::system_error) when it
// cannot be read or is no regular file: a device or a pipe could feed a reader forever.
std::string ReadFileWhole(const std::filesystem::path& path);
// The same, or std::nullopt when nothing is there.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path);
// The regular file at `path` opened for reading from its start, for readers that need only its
// front; std::nullopt when nothing is there, std::system_error as above.
std::optional<std::ifstream> OpenIfExists(const std::filesystem::path& path);

class TSafeFileWriter {
  public:
    // Creates the temporary file; throws TFileError when it cannot be created or when the
    // target exists and may not be written.
    explicit TSafeFileWriter(const std::filesystem::path& target);
    // Removes the temporary file unless `Commit` succeeded.
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    std::ostream& Stream() { return FStream; }
    // Completes the temporary file and renames it over the target; throws std::system_error when
    // any write failed or the rename fails.
    void Commit();

  private:
    std::filesystem::path FTarget;
    std::filesystem::path FTemporary;
    std::ofstream FStream;
    bool FCommitted = false;
};

// Writes `bytes` as the whole new content of `target` through a TSafeFileWriter; throws
// std::system_error when the file cannot be written, leaving the previous one intact.
void WriteFileWhole(const std::filesystem::path& target, std::string_view bytes);

}  // namespace platform
