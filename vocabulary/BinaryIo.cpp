/*
 * Reads and writes the binary pieces of a vocabulary file. On the read side, every read goes
 * straight to the stream buffer through Read, and a short read marks the stream with eof and fail.
 * Bytes and Words first ask MayHold whether the stream can still hold the requested count, then
 * fill their output in 64 KiB pieces. On the write side, values are packed into a fixed 64 KiB
 * buffer that goes to the stream only through Flush. MaskCopy does the XOR masking for both
 * MaskBytes and MaskedBytes.
 */
#include "vocabulary/BinaryIo.h"

#include <algorithm>

#include "platform/LittleEndian.h"

namespace zelpa {
namespace {

// The largest piece allocated ahead of the bytes that fill it.
constexpr std::size_t kChunkBytes = 64 * 1024;

// Copies `count` bytes from `from` to `to`, each XORed with `keyByte`; `to` may be `from`.
void MaskCopy(const char* from, char* to, std::size_t count, std::uint8_t keyByte) {
    // Each byte is read before the same index is written, so masking in place with `to == from`
    // works.
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = static_cast<char>(static_cast<std::uint8_t>(from[i]) ^ keyByte);
    }
}

}  // namespace

void MaskBytes(char* buffer, std::size_t count, std::uint8_t keyByte) {
    MaskCopy(buffer, buffer, count, keyByte);
}

bool TBinaryReader::Fail() {
    // Setting both bits means a caller testing either eof or fail sees the stop; returning false
    // lets Fail end an `||` chain.
    FIn.setstate(std::ios::eofbit | std::ios::failbit);
    return false;
}

bool TBinaryReader::Read(char* buffer, std::size_t count) {
    // A count below `count` (for example 3 of 4 bytes) means the stream ran out.
    const auto got = FIn.rdbuf()->sgetn(buffer, static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(got) == count || Fail();
}

bool TBinaryReader::MayHold(std::size_t count) {
    // Runs that fit one chunk are cheaper to try than to measure.
    if (count <= kChunkBytes) {
        return true;
    }
    std::streambuf& buffer = *FIn.rdbuf();
    // A buffer that cannot seek (a pipe) answers -1; then nothing can be measured, and the read
    // proceeds piece by piece.
    const auto here = buffer.pubseekoff(0, std::ios::cur, std::ios::in);
    if (here == std::streampos(-1)) {
        return true;
    }
    const auto end = buffer.pubseekoff(0, std::ios::end, std::ios::in);
    // The position must be restored, or the next read would start at the end.
    buffer.pubseekpos(here, std::ios::in);
    // With 100 bytes left and `count` 200000, this fails; an end of -1 is taken as unknown and
    // lets the read proceed.
    return end == std::streampos(-1) || static_cast<std::size_t>(end - here) >= count || Fail();
}

bool TBinaryReader::Word(std::int32_t& value) {
    char bytes[4];
    if (!Read(bytes, sizeof bytes)) {
        return false;
    }
    value = platform::ReadLe32(bytes);
    return true;
}

bool TBinaryReader::Bytes(std::size_t count, std::string& out) {
    out.clear();
    // A huge count from corrupt data fails here, before `out` has grown at all.
    if (!MayHold(count)) {
        return false;
    }
    while (out.size() < count) {
        const std::size_t start = out.size();
        // For `count` 150000 the pieces are 65536, 65536 and 18928, so memory grows only as far as
        // the next piece needs.
        const std::size_t piece = std::min(count - start, kChunkBytes);
        out.resize(start + piece);
        if (!Read(out.data() + start, piece)) {
            return false;
        }
    }
    return true;
}

bool TBinaryReader::Words(std::size_t count, std::uint32_t mask, std::vector<std::int32_t>& out) {
    if (!MayHold(count * 4)) {
        return false;
    }
    // One chunk holds 16384 words, the most read per piece.
    char buffer[kChunkBytes];
    while (count > 0) {
        const std::size_t piece = std::min(count, kChunkBytes / 4);
        if (!Read(buffer, piece * 4)) {
            return false;
        }
        // push_back grows geometrically; reserving each piece exactly would copy the whole list
        // once per piece.
        for (std::size_t i = 0; i < piece; ++i) {
            // The XOR acts on the unsigned bits, and the words are appended after whatever `out`
            // already holds.
            out.push_back(static_cast<std::int32_t>(
                static_cast<std::uint32_t>(platform::ReadLe32(buffer + i * 4)) ^ mask));
        }
        count -= piece;
    }
    return true;
}

TBinaryWriter::TBinaryWriter(std::ostream& out)
    : FOut(out), FBuffer(std::make_unique_for_overwrite<char[]>(kBufferBytes)) {}

void TBinaryWriter::Flush() {
    // Only the used prefix is written; with FUsed 0 this writes nothing.
    FOut.write(FBuffer.get(), static_cast<std::streamsize>(FUsed));
    FUsed = 0;
}

void TBinaryWriter::Words(std::span<const std::int32_t> values, std::uint32_t mask) {
    while (!values.empty()) {
        // MaskedBytes can leave FUsed at an odd offset (for example 65534, leaving 2 bytes free),
        // so this flushes rather than split a word.
        if (kBufferBytes - FUsed < 4) {
            Flush();
        }
        // Takes as many whole four-byte slots as are left, or every remaining value if fewer.
        const std::size_t piece = std::min(values.size(), (kBufferBytes - FUsed) / 4);
        char* out = FBuffer.get() + FUsed;
        for (std::size_t i = 0; i < piece; ++i) {
            platform::StoreLe32(out + i * 4, static_cast<std::uint32_t>(values[i]) ^ mask);
        }
        FUsed += piece * 4;
        values = values.subspan(piece);
    }
}

void TBinaryWriter::MaskedBytes(std::string_view bytes, std::uint8_t mask) {
    while (!bytes.empty()) {
        // Bytes may fill the buffer to its last byte, so a flush is needed only when it is
        // completely full.
        if (FUsed == kBufferBytes) {
            Flush();
        }
        const std::size_t piece = std::min(bytes.size(), kBufferBytes - FUsed);
        MaskCopy(bytes.data(), FBuffer.get() + FUsed, piece, mask);
        FUsed += piece;
        bytes.remove_prefix(piece);
    }
}

}  // namespace zelpa
