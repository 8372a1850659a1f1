/*
 * Converts the keyboard settings record to and from its 24-byte little-endian file form, loads and
 * saves it whole, and keeps one file in step with another copy of the program that saves it too.
 * kFields lists the member pointers in file order, and the byte conversions and MergeSettings all
 * walk that list, so a field's place in it is its place in the file. TSharedSettingsFile keeps
 * FOnDisk, the record as last read or written: Reload compares the file with it and merges, and
 * Save reloads before it writes.
 */
#include "keyboard/Cmsaver.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/LittleEndian.h"
#include "platform/SafeFile.h"

namespace zelpa {

namespace {

// The fields in file order.
constexpr std::array kFields = {
    &TKeyboardSettings::InitFlag,     &TKeyboardSettings::CopyPattern,
    &TKeyboardSettings::ClearOnCopy,  &TKeyboardSettings::PastePattern,
    &TKeyboardSettings::ClearOnPaste, &TKeyboardSettings::Reserved,
};
// Six fields of 4 bytes each make the 24 bytes; a field added to kFields without growing kFileSize
// stops the build.
static_assert(kFields.size() * 4 == TKeyboardSettings::kFileSize);

}  // namespace

TKeyboardSettings::Bytes SettingsToBytes(const TKeyboardSettings& settings) {
    std::string record;
    for (const auto field : kFields) {
        // Each field becomes 4 bytes, low byte first: CopyPattern 2 gives 02 00 00 00 at offset 4.
        platform::AppendLe(record, static_cast<std::uint32_t>(settings.*field));
    }
    TKeyboardSettings::Bytes bytes{};
    std::copy(record.begin(), record.end(), bytes.begin());
    return bytes;
}

TKeyboardSettings SettingsFromBytes(std::span<const unsigned char> bytes) {
    TKeyboardSettings::Bytes record{};
    // The record starts zeroed, so a short file fills fields from the front: 10 bytes give
    // InitFlag, CopyPattern and the low two bytes of ClearOnCopy.
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    TKeyboardSettings settings;
    for (std::size_t f = 0; f < kFields.size(); ++f) {
        settings.*kFields[f] = platform::ReadLe32(record.data() + 4 * f);
    }
    return settings;
}

int TCommonSaver::Load(const std::filesystem::path& fileName, TKeyboardSettings& settings) const {
    // Cleared first, so a missing file, or a read that throws, leaves every field 0.
    settings = {};
    const std::optional<std::string> bytes = platform::ReadFileIfExists(fileName);
    if (!bytes) {
        return -1;
    }
    settings =
        SettingsFromBytes({reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()});
    return 0;
}

std::error_code TCommonSaver::Save(const std::filesystem::path& fileName,
                                   const TKeyboardSettings& settings) const noexcept {
    const TKeyboardSettings::Bytes bytes = SettingsToBytes(settings);
    try {
        platform::WriteFileWhole(fileName,
                                 {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    } catch (const std::system_error& error) {
        return error.code();
    }
    return {};
}

TKeyboardSettings MergeSettings(const TKeyboardSettings& base, const TKeyboardSettings& mine,
                                const TKeyboardSettings& theirs) {
    // Starts from theirs and overwrites only the fields this side changed: base CopyPattern 0,
    // mine 2, theirs 3 gives 2; base ClearOnCopy 0, mine 0, theirs 1 gives 1.
    TKeyboardSettings merged = theirs;
    for (const auto field : kFields) {
        if (mine.*field != base.*field) {
            merged.*field = mine.*field;
        }
    }
    return merged;
}

TSharedSettingsFile::TSharedSettingsFile(std::filesystem::path fileName)
    : FFileName(std::move(fileName)) {}

int TSharedSettingsFile::Load(TKeyboardSettings& settings) {
    const int result = TCommonSaver().Load(FFileName, settings);
    // Remembered even after -1, when the settings are all 0; if Load throws, FOnDisk keeps its
    // previous value.
    FOnDisk = settings;
    return result;
}

std::optional<TKeyboardSettings> TSharedSettingsFile::Reload(TKeyboardSettings& settings) {
    TKeyboardSettings theirs;
    if (TCommonSaver().Load(FFileName, theirs) == -1 || theirs == FOnDisk) {
        return std::nullopt;
    }
    settings = MergeSettings(FOnDisk, settings, theirs);
    // FOnDisk becomes theirs, not the merge, since the file still holds theirs until Save writes.
    FOnDisk = theirs;
    return theirs;
}

TSharedSettingsFile::TSaveResult TSharedSettingsFile::Save(TKeyboardSettings& settings) {
    std::optional<TKeyboardSettings> theirs;
    try {
        // Emplaced, not assigned: GCC 12 at -O2 left `theirs` uninitialised when an assignment of
        // Reload's result threw.
        if (const std::optional<TKeyboardSettings> taken = Reload(settings)) {
            theirs.emplace(*taken);
        }
    } catch (const std::system_error&) {
        // An unreadable file holds nothing to keep; the write below replaces it or fails.
    }
    const std::error_code error = TCommonSaver().Save(FFileName, settings);
    if (!error) {
        // After a failed write FOnDisk stays at what Reload took in, so the next save merges
        // against that.
        FOnDisk = settings;
    }
    return {error, theirs};
}

}  // namespace zelpa
