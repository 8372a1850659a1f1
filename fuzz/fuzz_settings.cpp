// The settings file of arbitrary bytes, through TCommonSaver's Load: the record is the file's first
// 24 bytes, zero-padded, and the record stored again is exactly those bytes. Then as another
// program's save under a running one: the reload takes in exactly a changed record, merged with
// the learner's change.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "keyboard/Cmsaver.h"

using namespace zelpa;

namespace {

const std::filesystem::path& SettingsFile() {
    static const std::filesystem::path path = [] {
        std::string folder =
            (std::filesystem::temp_directory_path() / "fuzz_settings-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(folder) / "jamkey.dat";
    }();
    return path;
}

void RemoveFolder() {
    std::filesystem::remove_all(SettingsFile().parent_path());
}

void WriteSettingsFile(const std::uint8_t* data, std::size_t size) {
    std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ReloadAfterAnotherProgram(const std::uint8_t* data, std::size_t size) {
    const TKeyboardSettings theirs = SettingsFromBytes({data, size});
    // An odd first byte: the other program wrote the record this one had read, perhaps with bytes
    // after it.
    const TKeyboardSettings base =
        size > 0 && data[0] % 2 == 1 ? theirs : TKeyboardSettings{1, tpEucKr, 1, tpHexRef, 0, 0};
    const TKeyboardSettings::Bytes baseBytes = SettingsToBytes(base);
    WriteSettingsFile(baseBytes.data(), baseBytes.size());
    TSharedSettingsFile shared(SettingsFile());
    TKeyboardSettings held;
    shared.Load(held);
    held.CopyPattern = tpDecimalRef;  // the learner's change here
    const TKeyboardSettings changed = held;

    WriteSettingsFile(data, size);
    const std::optional<TKeyboardSettings> taken = shared.Reload(held);
    if (theirs == base ? taken || held != changed
                       : taken != theirs || held != MergeSettings(base, changed, theirs)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SettingsFile();
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteSettingsFile(data, size);
    TKeyboardSettings settings;
    if (TCommonSaver().Load(SettingsFile(), settings) != 0) {
        std::abort();
    }
    TKeyboardSettings::Bytes expected{};
    std::copy_n(data, std::min(size, expected.size()), expected.begin());
    if (SettingsToBytes(settings) != expected || SettingsFromBytes({data, size}) != settings) {
        std::abort();
    }
    ReloadAfterAnotherProgram(data, size);
    return 0;
}
