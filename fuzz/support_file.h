#pragma once

// A file in a temporary folder of its own for fuzzers that read a named file; the folder goes
// when the fuzzer ends.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TFuzzFile {
  public:
    explicit TFuzzFile(const char* name) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "zelpa-fuzz-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) {
            std::abort();
        }
        FPath = std::filesystem::path(folder) / name;
    }
    ~TFuzzFile() { std::filesystem::remove_all(FPath.parent_path()); }
    TFuzzFile(const TFuzzFile&) = delete;
    TFuzzFile& operator=(const TFuzzFile&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    // The file holding exactly `data`.
    const std::filesystem::path& Holding(const std::uint8_t* data, std::size_t size) const {
        std::ofstream(FPath, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return FPath;
    }

  private:
    std::filesystem::path FPath;
};
