/*
 * Writes and reads the tab-separated text form of words. Each word's Korean UTF-16 elements and
 * its three code page 932 byte strings become escaped UTF-8 fields, and reading undoes the escapes
 * to give back the same elements and bytes. Writing runs WriteWordsTsv → WordToTsvLine →
 * EscapeHangul and EscapeBytes, which share the kEscapes table. Reading runs ReadWordsTsv →
 * ReadWordLine → SplitFields, then a fresh TFieldReader per field. The header must be the first
 * line, and the first faulty line stops reading, leaving the words read before it in the vector.
 */
#include "vocabulary/WordsTsv.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/Cp932.h"
#include "vocabulary/Utf8.h"

namespace zelpa {
namespace {

// Both StartsWithWordsTsvHeader and ReadWordsTsv skip this mark, but the writer never emits it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kFieldCount = 4;
// Eight hex digits hold any 32-bit value, so this bounds both ReadBracedHex and the digit buffer
// in EscapeHangul; for example element -1 is written as u{ffffffff}, exactly eight digits.
constexpr std::size_t kLargestHexDigits = 8;
// The writer emits lowercase digits, while ReadHex also accepts uppercase.
constexpr char kHexDigits[] = "0123456789abcdef";

// The characters that every field writes as a backslash and a letter.
struct TEscape {
    char character;
    char letter;
};
// The same table serves writing (EscapeLetterOf) and reading (CharacterOfEscape), so each letter
// maps back to the one character it replaced.
constexpr std::array<TEscape, 4> kEscapes = {{{'\\', '\\'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}}};

std::optional<char> EscapeLetterOf(char32_t character) {
    for (const TEscape& escape : kEscapes) {
        // The char goes through unsigned char before widening, so it is not sign-extended. Because
        // all four table entries are ASCII, only code points below 0x80 can match.
        if (static_cast<char32_t>(static_cast<unsigned char>(escape.character)) == character) {
            return escape.letter;
        }
    }
    return std::nullopt;
}

std::optional<char> CharacterOfEscape(char letter) {
    for (const TEscape& escape : kEscapes) {
        if (escape.letter == letter) {
            return escape.character;
        }
    }
    return std::nullopt;
}

bool IsHighSurrogate(std::int32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(std::int32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendCharacter(std::string& out, char32_t character) {
    if (const auto letter = EscapeLetterOf(character)) {
        out += '\\';
        out += *letter;
    } else {
        AppendUtf8(out, character);
    }
}

// For example, byte 0x8A becomes \x8a.
void AppendHexByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

// Reads one field's escapes and text; each returns an error message or std::nullopt.
class TFieldReader {
  public:
    explicit TFieldReader(std::string_view field) : FField(field) {}

    std::optional<std::string> ReadHangul(std::vector<std::int32_t>& hangul) {
        while (FPosition < FField.size()) {
            if (FField[FPosition] != '\\') {
                std::size_t next = FPosition;
                const char32_t character = *NextUtf8(FField, next);  // the line is valid UTF-8
                FPosition = next;
                if (const auto error = CheckRaw(character)) {
                    return error;
                }
                AppendUtf16(hangul, character);
                continue;
            }
            ++FPosition;
            if (Peek() == 'u') {
                std::uint32_t element = 0;
                if (!ReadBracedHex(element)) {
                    return "bad \\u{X} escape in the Korean";
                }
                // The cast wraps, so ffffffff reads back as -1.
                hangul.push_back(static_cast<std::int32_t>(element));
            } else if (const auto character = ReadEscapeLetter()) {
                hangul.push_back(static_cast<unsigned char>(*character));
            } else {
                return "unknown escape in the Korean";
            }
        }
        return std::nullopt;
    }

    // Raw text collects in pendingText and is converted to code page 932 in one piece before each
    // escape and at the field's end, so escaped bytes land between the converted runs in field
    // order.
    std::optional<std::string> ReadBytes(std::string& bytes, std::string_view name) {
        std::string pendingText;
        const auto flushText = [&]() -> std::optional<std::string> {
            const auto converted = platform::Utf8ToCp932(pendingText);
            if (!converted) {
                return "a character of the " + std::string(name) + " is not in code page 932";
            }
            bytes += *converted;
            pendingText.clear();
            return std::nullopt;
        };
        while (FPosition < FField.size()) {
            if (FField[FPosition] != '\\') {
                std::size_t next = FPosition;
                const char32_t character = *NextUtf8(FField, next);
                if (const auto error = CheckRaw(character)) {
                    return error;
                }
                pendingText.append(FField.substr(FPosition, next - FPosition));
                FPosition = next;
                continue;
            }
            if (const auto error = flushText()) {
                return error;
            }
            ++FPosition;
            std::uint32_t byte = 0;
            if (Peek() == 'x') {
                ++FPosition;
                if (!ReadHex(2, 2, byte)) {
                    return "bad \\xHH escape in the " + std::string(name);
                }
                bytes += static_cast<char>(byte);
            } else if (const auto character = ReadEscapeLetter()) {
                bytes += *character;
            } else {
                return "unknown escape in the " + std::string(name);
            }
        }
        if (const auto error = flushText()) {
            return error;
        }
        // This check runs after conversion, so it catches a \x00 escape as well as a converted
        // character whose bytes include zero.
        if (bytes.find('\0') != std::string::npos) {
            return "the " + std::string(name) + " holds a zero byte";
        }
        return std::nullopt;
    }

  private:
    char Peek() const { return FPosition < FField.size() ? FField[FPosition] : '\0'; }

    // Only a CR directly before LF is removed as a line end, so any other raw CR is refused rather
    // than kept as data.
    static std::optional<std::string> CheckRaw(char32_t character) {
        if (character == '\r') {
            return "carriage return inside a line (write \\r)";
        }
        return std::nullopt;
    }

    std::optional<char> ReadEscapeLetter() {
        const auto character = CharacterOfEscape(Peek());
        if (character) {
            ++FPosition;
        }
        return character;
    }

    // `u{X}` with 1 to 8 hex digits.
    bool ReadBracedHex(std::uint32_t& value) {
        // FPosition still points at the `u`, because the caller only peeked at it.
        if (FField.substr(FPosition, 2) != "u{") {
            return false;
        }
        FPosition += 2;
        // At most eight digits are taken. A ninth digit leaves Peek() on that digit instead of
        // `}`, so u{123456789} fails.
        if (!ReadHex(1, kLargestHexDigits, value) || Peek() != '}') {
            return false;
        }
        ++FPosition;
        return true;
    }

    bool ReadHex(std::size_t fewest, std::size_t most, std::uint32_t& value) {
        // The field end (npos) and the `most` cap both bound the digit count. For example, \x4g
        // gives a count of 1, which is below 2 and fails, while \xabc reads `ab` and leaves `c` as
        // raw text.
        const std::size_t end = FField.find_first_not_of("0123456789abcdefABCDEF", FPosition);
        const std::size_t count = std::min(std::min(end, FField.size()) - FPosition, most);
        if (count < fewest) {
            return false;
        }
        // The result is not checked: every digit is hex and there are at most eight, so the value
        // fits in 32 bits.
        std::from_chars(FField.data() + FPosition, FField.data() + FPosition + count, value, 16);
        FPosition += count;
        return true;
    }

    std::string_view FField;
    std::size_t FPosition = 0;
};

// Tabs plus one gives the field count: an empty line gives one empty field, and a trailing tab
// gives a trailing empty field.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// On an error the word may be partly filled; ReadWordsTsv then returns without keeping it.
std::optional<std::string> ReadWordLine(std::string_view line, TTango& word) {
    if (!IsValidUtf8(line)) {
        return "not valid UTF-8";
    }
    const auto fields = SplitFields(line);
    if (fields.size() != kFieldCount) {
        return "expected " + std::to_string(kFieldCount) + " tab-separated fields, found " +
               std::to_string(fields.size());
    }
    if (auto error = TFieldReader(fields[0]).ReadHangul(word.Hangul)) {
        return error;
    }
    if (auto error = TFieldReader(fields[1]).ReadBytes(word.Japan, "japanese")) {
        return error;
    }
    if (auto error = TFieldReader(fields[2]).ReadBytes(word.Setsumei, "explanation")) {
        return error;
    }
    return TFieldReader(fields[3]).ReadBytes(word.Url, "link");
}

}  // namespace

std::string EscapeHangul(std::span<const std::int32_t> hangul) {
    std::string out;
    for (std::size_t i = 0; i < hangul.size(); ++i) {
        const std::int32_t unit = hangul[i];
        // A valid pair is joined into one character. For example, D83D DE00 gives high 0x3D and
        // low 0x200, so 0x10000 + (0xF400 | 0x200) = 0x1F600.
        if (IsHighSurrogate(unit) && i + 1 < hangul.size() && IsLowSurrogate(hangul[i + 1])) {
            const auto high = static_cast<char32_t>(unit - 0xD800);
            const auto low = static_cast<char32_t>(hangul[i + 1] - 0xDC00);
            AppendUtf8(out, 0x10000 + (high << 10 | low));
            ++i;
        } else if (unit >= 1 && unit <= 0xFFFF && !IsHighSurrogate(unit) && !IsLowSurrogate(unit)) {
            AppendCharacter(out, static_cast<char32_t>(unit));
        } else {
            out += "\\u{";
            char digits[kLargestHexDigits];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(unit), 16);
            out.append(digits, end.ptr);
            out += '}';
        }
    }
    return out;
}

std::string EscapeBytes(std::string_view bytes) {
    std::string out;
    while (!bytes.empty()) {
        const auto character = platform::DecodeCp932Char(bytes);
        // A character that does not convert back to its bytes is written byte by byte; a zero
        // byte too, so that no line holds a raw NUL.
        const std::size_t length = character ? character->length : 1;
        if (!character || !character->exact || bytes[0] == '\0') {
            for (std::size_t i = 0; i < length; ++i) {
                AppendHexByte(out, static_cast<unsigned char>(bytes[i]));
            }
        } else if (const auto letter = length == 1
                                           ? EscapeLetterOf(static_cast<unsigned char>(bytes[0]))
                                           : std::nullopt) {
            out += '\\';
            out += *letter;
        } else {
            out += character->utf8;
        }
        bytes.remove_prefix(length);
    }
    return out;
}

std::string WordToTsvLine(const TTango& word) {
    return EscapeHangul(word.Hangul) + '\t' + EscapeBytes(word.Japan) + '\t' +
           EscapeBytes(word.Setsumei) + '\t' + EscapeBytes(word.Url);
}

void WriteWordsTsv(std::ostream& out, const TTangoList& material) {
    // The whole text is built in memory and handed to the stream in one write.
    std::string text(kWordsTsvHeader);
    text += '\n';
    for (std::int32_t i = 0; i < material.Count(); ++i) {
        text += WordToTsvLine(*material.Objects(i));
        text += '\n';
    }
    out << text;
}

bool StartsWithWordsTsvHeader(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    if (!text.starts_with(kWordsTsvHeader)) {
        return false;
    }
    const std::string_view rest = text.substr(kWordsTsvHeader.size());
    // The header must be followed by a line end or the end of the text, so a first line carrying
    // extra columns after it does not match.
    return rest.empty() || rest.starts_with('\n') || rest.starts_with("\r\n");
}

std::optional<TTsvError> ReadWordsTsv(std::string_view text, std::vector<TTango>& words) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a further LF the rest of the text is the last line, so a final LF does not
        // create an empty word line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A last line with no LF keeps its CR, which the field reader then refuses.
        if (end != std::string_view::npos && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (lineNumber == 1) {
            if (line != kWordsTsvHeader) {
                return TTsvError{lineNumber,
                                 "expected the header line \"korean<TAB>japanese<TAB>"
                                 "explanation<TAB>link\""};
            }
            continue;
        }
        TTango word;
        if (auto error = ReadWordLine(line, word)) {
            return TTsvError{lineNumber, std::move(*error)};
        }
        words.push_back(std::move(word));
    }
    // The count is zero only when nothing follows the byte order mark.
    if (lineNumber == 0) {
        return TTsvError{1, "empty text: expected the header line"};
    }
    return std::nullopt;
}

}  // namespace zelpa
