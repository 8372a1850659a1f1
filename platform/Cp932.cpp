/*
 * Converts between code page 932 bytes and UTF-8 through iconv, with one descriptor for each
 * direction, both opened on first use and shared by every function here. Decoding goes through a
 * table that is built once: every single-byte and two-byte code is converted to UTF-8 and back,
 * and the table keeps the UTF-8 form and whether the round trip gave the same bytes.
 * DecodeCp932Char reads one table entry, and Cp932ToUtf8 walks a byte string with it. Utf8ToCp932
 * skips the table and converts the whole text in one call.
 */
#include "platform/Cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// One iconv conversion descriptor, closed with its owner.
class TIconv {
  public:
    TIconv(const char* to, const char* from) : FHandle(iconv_open(to, from)) {
        if (FHandle == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~TIconv() { iconv_close(FHandle); }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    // The whole input converted, or std::nullopt when some of it does not convert.
    std::optional<std::string> Convert(std::string_view input) {
        // Resets the shared descriptor to its initial state, so an earlier call that stopped
        // part-way leaves nothing behind.
        iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
        // Starts with room for 4 output bytes per input byte plus 8; each E2BIG doubles the
        // buffer.
        std::string output(input.size() * 4 + 8, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        while (inLeft > 0) {
            if (iconv(FHandle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
                // Any other failure, such as an invalid or incomplete sequence, fails the whole
                // conversion.
                if (errno != E2BIG) {
                    return std::nullopt;
                }
                // The written length is taken before the resize because resizing may move the
                // buffer; `out` is then re-pointed at the same offset.
                const std::size_t used = output.size() - outLeft;
                output.resize(output.size() * 2);
                out = output.data() + used;
                outLeft = output.size() - used;
            }
        }
        // Drops the unused tail, so the result holds only the converted bytes.
        output.resize(output.size() - outLeft);
        return output;
    }

  private:
    iconv_t FHandle;
};

struct TConverters {
    TIconv toUtf8{"UTF-8", "CP932"};
    TIconv fromUtf8{"CP932", "UTF-8"};
};

TConverters& Converters() {
    static TConverters converters;
    return converters;
}

bool IsLeadByte(unsigned char byte) {
    // Lead bytes are 0x81–0x9F and 0xE0–0xFF: 0x82 starts a two-byte code, while 0xA0 stands
    // alone.
    return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0;
}

// What one code (a single byte, or lead byte × 256 + second byte) decodes to.
struct TEntry {
    std::array<char, 4> utf8{};
    unsigned char utf8Length = 0;  // 0: not decodable
    bool exact = false;
};

// Every code decoded once, so that per-character decoding costs a table look-up.
class TCodeTable {
  public:
    // FDoubles is indexed by lead × 256 + second. Any slot never filled, such as a non-lead first
    // byte or a second byte below 0x40, keeps utf8Length 0 and reads as not decodable.
    TCodeTable() : FSingles(256), FDoubles(256 * 256) {
        for (int byte = 0; byte < 256; ++byte) {
            if (!IsLeadByte(static_cast<unsigned char>(byte))) {
                Fill(FSingles[static_cast<std::size_t>(byte)],
                     std::string(1, static_cast<char>(byte)));
            }
        }
        for (int lead = 0x81; lead <= 0xFF; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead))) {
                continue;
            }
            for (int second = 0x40; second <= 0xFF; ++second) {
                const char code[2] = {static_cast<char>(lead), static_cast<char>(second)};
                Fill(FDoubles[static_cast<std::size_t>(lead * 256 + second)], std::string(code, 2));
            }
        }
    }

    const TEntry& Single(unsigned char byte) const { return FSingles[byte]; }
    const TEntry& Double(unsigned char lead, unsigned char second) const {
        return FDoubles[static_cast<std::size_t>(lead) * 256 + second];
    }

  private:
    static void Fill(TEntry& entry, const std::string& code) {
        const auto utf8 = Converters().toUtf8.Convert(code);
        // A code that fails to convert, or whose UTF-8 form needs more than the 4 bytes an entry
        // holds, stays not decodable.
        if (!utf8 || utf8->empty() || utf8->size() > entry.utf8.size()) {
            return;
        }
        std::copy(utf8->begin(), utf8->end(), entry.utf8.begin());
        entry.utf8Length = static_cast<unsigned char>(utf8->size());
        // For duplicate codes, converting back gives a different code, so `exact` is false for
        // them.
        entry.exact = Converters().fromUtf8.Convert(*utf8) == code;
    }

    std::vector<TEntry> FSingles;
    std::vector<TEntry> FDoubles;
};

const TCodeTable& CodeTable() {
    // Built on first call: 63 lead bytes × 192 second bytes gives 12096 two-byte codes, plus the
    // single bytes, each converted in both directions.
    static const TCodeTable table;
    return table;
}

}  // namespace

std::optional<TCp932Char> DecodeCp932Char(std::string_view bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const bool twoBytes = IsLeadByte(lead);
    // A lead byte as the last byte has no second byte to pair with, so nothing is decoded.
    if (twoBytes && bytes.size() < 2) {
        return std::nullopt;
    }
    const TEntry& entry = twoBytes ? CodeTable().Double(lead, static_cast<unsigned char>(bytes[1]))
                                   : CodeTable().Single(lead);
    if (entry.utf8Length == 0) {
        return std::nullopt;
    }
    // The returned view points into the static table, so it stays valid after this call returns.
    return TCp932Char{twoBytes ? 2u : 1u, std::string_view(entry.utf8.data(), entry.utf8Length),
                      entry.exact};
}

std::string Cp932ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3 / 2);
    while (!bytes.empty()) {
        const auto character = DecodeCp932Char(bytes);
        // On failure only one byte is replaced and skipped. A lead byte followed by an undefined
        // second byte gives one replacement, and the second byte is then decoded on its own.
        text += character ? character->utf8 : kReplacement;
        bytes.remove_prefix(character ? character->length : 1);
    }
    return text;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    return Converters().fromUtf8.Convert(utf8);
}

}  // namespace platform
