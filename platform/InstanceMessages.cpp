/*
 * Encodes and reads the line messages that a later start of the program sends to the first one.
 * InstanceMessage writes "raise", or "open " followed by the path's bytes in lowercase hex. The
 * reader collects bytes as they arrive, splits them at line feeds, and decodes each whole line
 * into a path, which is empty when the line is "raise" or badly formed.
 */
#include "platform/InstanceMessages.h"

#include <optional>

namespace platform {
namespace {

constexpr std::string_view kOpen = "open ";
constexpr char kDigits[] = "0123456789abcdef";

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// The file a line names: the bytes of the hex after "open ", "" when it names none in good form.
std::string HandedOverPath(std::string_view line) {
    if (!line.starts_with(kOpen))
        return {};
    const std::string_view hex = line.substr(kOpen.size());
    if (hex.size() % 2 != 0)
        return {};
    std::string path;
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        const std::optional<int> high = HexDigit(hex[at]);
        const std::optional<int> low = HexDigit(hex[at + 1]);
        // A zero byte rejects the whole line, since a path cannot hold one; upper-case hex digits
        // are accepted as well.
        if (!high || !low || (*high == 0 && *low == 0))
            return {};
        // For example "2f" gives 2 × 16 + 15 = 0x2F.
        path += static_cast<char>(*high * 16 + *low);
    }
    return path;
}

}  // namespace

std::string InstanceMessage(const std::string& handOver) {
    if (handOver.empty())
        return "raise\n";
    std::string message(kOpen);
    for (const char byte : handOver) {
        const auto value = static_cast<unsigned char>(byte);
        // For example, byte 0xE3 is written as "e3": 0xE3 / 16 = 14 and 0xE3 % 16 = 3.
        message += kDigits[value / 16];
        message += kDigits[value % 16];
    }
    return message + '\n';
}

bool TInstanceMessageReader::Take(std::string_view bytes,
                                  const std::function<void(const std::string& path)>& act) {
    FPending.append(bytes);
    std::size_t start = 0;
    // `start` moves past each line feed, so each complete line is acted on once, even when several
    // arrive together.
    for (std::size_t end; (end = FPending.find('\n', start)) != std::string::npos; start = end + 1)
        act(HandedOverPath(std::string_view(FPending).substr(start, end - start)));
    // Only the incomplete tail after the last line feed is kept for the next call.
    FPending.erase(0, start);
    // For example, 70000 bytes with no line feed exceed the 64 KiB limit and give false.
    return FPending.size() <= kLongestInstanceMessage;
}

}  // namespace platform
