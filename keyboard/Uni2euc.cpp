/*
 * Builds the two lookup indexes of the EUC-KR/Unicode pair table from a file or from a stream. The
 * file loader reads the whole file into a string stream and hands it to the stream loader. Both
 * loaders start from Clear, so a failed or short read keeps only the pairs read so far. Pairs are
 * read in chunks, and in both directions the first pair seen for a code wins.
 */
#include "keyboard/Uni2euc.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <system_error>

#include "platform/LittleEndian.h"
#include "platform/SafeFile.h"

namespace zelpa {

namespace {

constexpr std::size_t kCodeCount = 0x10000;
// -1 is no uint16 EUC-KR code, so it can mark an empty Unicode slot.
constexpr std::int32_t kNoEuc = -1;
constexpr std::uint16_t kUnpairedUni = 32;
constexpr std::size_t kPairBytes = 4;
constexpr std::size_t kPairsPerChunk = 4096;

}  // namespace

TUni2Euc::TUni2Euc() {
    Clear();
}

TUni2Euc::TUni2Euc(const std::filesystem::path& tableFile) : TUni2Euc() {
    LoadTable(tableFile);
}

void TUni2Euc::Clear() {
    FUniToEuc.assign(kCodeCount, kNoEuc);
    FEucToUni.assign(kCodeCount, kUnpairedUni);
    FPairCount = 0;
}

bool TUni2Euc::LoadTable(const std::filesystem::path& fileName) {
    std::istringstream in;
    try {
        in.str(platform::ReadFileWhole(fileName));
    } catch (const std::system_error&) {
        Clear();
        return false;
    }
    LoadTable(in);
    return true;
}

void TUni2Euc::LoadTable(std::istream& in) {
    Clear();
    std::array<unsigned char, kPairsPerChunk * kPairBytes> chunk;
    in.read(reinterpret_cast<char*>(chunk.data()), 4);
    if (in.gcount() != 4) {
        return;
    }
    const std::int32_t count = platform::ReadLe32(chunk.data());
    // A negative count reads as zero pairs.
    std::size_t remaining = count > 0 ? static_cast<std::size_t>(count) : 0;

    // A later pair never replaces an earlier one, in either direction.
    std::vector<bool> eucSeen(kCodeCount);
    while (remaining > 0) {
        const std::size_t wanted = std::min(remaining, kPairsPerChunk);
        in.read(reinterpret_cast<char*>(chunk.data()),
                static_cast<std::streamsize>(wanted * kPairBytes));
        // Bytes of an incomplete pair are dropped: 10 bytes read give 2 pairs.
        const std::size_t pairs = static_cast<std::size_t>(in.gcount()) / kPairBytes;
        for (std::size_t i = 0; i < pairs; ++i) {
            const std::uint16_t euc = platform::ReadLe16(&chunk[i * kPairBytes]);
            const std::uint16_t uni = platform::ReadLe16(&chunk[i * kPairBytes + 2]);
            if (FUniToEuc[uni] == kNoEuc) {
                FUniToEuc[uni] = euc;
            }
            // 32 is both the default and a valid Unicode member, so eucSeen, not the stored value,
            // tells whether a code is taken.
            if (!eucSeen[euc]) {
                eucSeen[euc] = true;
                FEucToUni[euc] = uni;
            }
        }
        FPairCount += pairs;
        // A short chunk means the stream has ended. For example, a count of 5000 asks for 4096
        // pairs and then 904.
        if (pairs < wanted) {
            return;
        }
        remaining -= wanted;
    }
}

void TUni2Euc::ListUniToEuc(std::span<const std::int32_t> source,
                            std::vector<std::uint16_t>& target) const {
    for (const std::int32_t x : source) {
        target.push_back(static_cast<std::uint16_t>(UniToEuc(x)));
    }
}

}  // namespace zelpa
