#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The longest run of bytes a message line may take before its line feed: "open " and a path of
// the longest length the system allows, in hex, with room to spare.
inline constexpr std::size_t kLongestInstanceMessage = 64 * 1024;

// What a later start of a program sends the first one, a line each: "raise", or "open " and the
// bytes of the file it was started with in hex (a path may hold any byte but zero).
std::string InstanceMessage(const std::string& handOver);

// The first instance's reading of one later start's connection: the bytes as they arrive, each
// whole line acted on once.
class TInstanceMessageReader {
  public:
    // Takes the bytes that arrived and calls `act` for each line they end, with the file handed
    // over ("" when the line only asks to come to the front, or names no file in good form).
    // False once the bytes after the last line feed exceed any message: the peer is to be cut
    // off.
    bool Take(std::string_view bytes, const std::function<void(const std::string& path)>& act);

  private:
    std::string FPending;
};

}  // namespace platform
