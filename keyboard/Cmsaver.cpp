#include "keyboard/Cmsaver.h"

#include <algorithm>
#include <optional>
#include <string>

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
static_assert(kFields.size() * 4 == TKeyboardSettings::kFileSize);

}  // namespace

TKeyboardSettings::Bytes SettingsToBytes(const TKeyboardSettings& settings) {
    std::string record;
    for (const auto field : kFields) {
        platform::AppendLe(record, static_cast<std::uint32_t>(settings.*field));
    }
    TKeyboardSettings::Bytes bytes{};
    std::copy(record.begin(), record.end(), bytes.begin());
    return bytes;
}

TKeyboardSettings SettingsFromBytes(std::span<const unsigned char> bytes) {
    TKeyboardSettings::Bytes record{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    TKeyboardSettings settings;
    for (std::size_t f = 0; f < kFields.size(); ++f) {
        settings.*kFields[f] = platform::ReadLe32(record.data() + 4 * f);
    }
    return settings;
}

int TCommonSaver::Load(const std::filesystem::path& fileName, TKeyboardSettings& settings) const {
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

}  // namespace zelpa
