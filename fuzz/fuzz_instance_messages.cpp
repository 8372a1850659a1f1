// The first instance reading a later start's connection: any bytes, in pieces of any size, are
// read without a crash, what stays unread never grows past the longest message, and a path sent
// by a later start comes through exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InstanceMessages.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte sets the size of the pieces the rest arrives in.
    const std::size_t piece = data[0] % 64 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    TInstanceMessageReader reader;
    std::vector<std::string> acted;
    const auto act = [&](const std::string& path) { acted.push_back(path); };
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        if (!reader.Take(bytes.substr(at, piece), act)) {
            break;
        }
    }

    // The same bytes as a path (zero bytes left out) sent by a later start.
    std::string path;
    for (const char byte : bytes) {
        if (byte != 0) {
            path += byte;
        }
    }
    const std::string message = InstanceMessage(path);
    TInstanceMessageReader first;
    acted.clear();
    for (std::size_t at = 0; at < message.size(); at += piece) {
        if (!first.Take(std::string_view(message).substr(at, piece), act)) {
            std::abort();
        }
    }
    if (acted.size() != 1 || acted[0] != path) {
        std::abort();
    }
    return 0;
}
