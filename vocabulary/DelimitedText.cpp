/*
 * Splits delimited text into records. ReadDelimitedText first steps over leading `#key:value`
 * lines. It takes the separator from a `#separator:` line when the name is known, and otherwise
 * guesses it from the first non-blank line that follows. TRecordReader then walks the rest once,
 * keeping a position and a line counter. Each field is an optional quoted part read by ReadQuoted,
 * followed by a plain part read by ReadPlain. Line ends inside quoted fields are counted, so each
 * row keeps the line it starts on.
 */
#include "vocabulary/DelimitedText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zelpa {
namespace {

constexpr char kQuote = '"';
constexpr std::string_view kSeparatorDirective = "#separator:";

// The names a `#separator:` line may give, as Anki writes them.
struct TSeparatorName {
    std::string_view name;
    char separator;
};
// The name is compared with the whole rest of the line and case by case; anything else (including
// trailing spaces) falls back to guessing.
constexpr std::array<TSeparatorName, 8> kSeparatorNames = {{{"tab", '\t'},
                                                            {"Tab", '\t'},
                                                            {"comma", ','},
                                                            {"Comma", ','},
                                                            {"semicolon", ';'},
                                                            {"Semicolon", ';'},
                                                            {",", ','},
                                                            {";", ';'}}};

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

std::string_view FirstLine(std::string_view text) {
    // Cuts at whichever of LF or CR comes first; with neither, the whole text is the line.
    return text.substr(0, std::min(text.find('\n'), text.find('\r')));
}

// The first line that holds more than blanks.
std::string_view FirstFilledLine(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return {};
    }
    // Searching back from the first filled character finds the preceding line end; with none, npos
    // + 1 wraps to 0. For "  \n\tx,y" start is 4 and the line is "\tx,y", which makes tab the
    // separator.
    return FirstLine(text.substr(text.find_last_of("\r\n", start) + 1));
}

// Skips one line end (LF, CR LF or CR) at `position`; false when none is there.
bool SkipLineEnd(std::string_view text, std::size_t& position) {
    if (position >= text.size() || !IsLineEnd(text[position])) {
        return false;
    }
    // CR LF counts as one line end.
    if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') {
        ++position;
    }
    ++position;
    return true;
}

char SeparatorOfLine(std::string_view line) {
    // Tab wins over comma and comma over semicolon; a line with none of them gets tab, so each
    // line becomes one field.
    for (const char separator : {'\t', ',', ';'}) {
        if (line.find(separator) != std::string_view::npos) {
            return separator;
        }
    }
    return '\t';
}

bool IsBlank(const std::string& field) {
    return field.find_first_not_of(" \t\r\n") == std::string::npos;
}

class TRecordReader {
  public:
    TRecordReader(std::string_view text, std::size_t position, std::size_t line, char separator)
        : FText(text), FPosition(position), FLine(line), FSeparator(separator) {}

    std::vector<TTextRow> ReadAll() {
        std::vector<TTextRow> rows;
        // A final line end moves the position to the text's size, so it adds no empty record.
        while (FPosition < FText.size()) {
            TTextRow row = ReadRecord();
            // Blank rows are dropped only after ReadRecord has advanced FLine, so later rows keep
            // their true line numbers.
            if (!std::all_of(row.fields.begin(), row.fields.end(), IsBlank)) {
                rows.push_back(std::move(row));
            }
        }
        return rows;
    }

  private:
    TTextRow ReadRecord() {
        // The line is recorded before the fields, which may span several lines.
        TTextRow row{FLine, {}, false};
        for (;;) {
            std::string field;
            if (FPosition < FText.size() && FText[FPosition] == kQuote) {
                // An unclosed quote consumes the rest of the text, so no later field in the record
                // can clear the flag.
                row.unclosedQuote = !ReadQuoted(field);
            }
            // Text after a closing quote is appended: `"a"b,` gives the field `ab`.
            ReadPlain(field);
            row.fields.push_back(std::move(field));
            if (FPosition < FText.size() && FText[FPosition] == FSeparator) {
                ++FPosition;
                continue;
            }
            // A record that ends at the end of the text has no line end and does not advance
            // FLine.
            if (SkipLineEnd(FText, FPosition)) {
                ++FLine;
            }
            return row;
        }
    }

    // Reads a quoted field from its opening quote to its closing one; false when the text ends
    // first.
    bool ReadQuoted(std::string& field) {
        ++FPosition;
        for (;;) {
            const std::size_t quote = FText.find(kQuote, FPosition);
            const std::string_view part = FText.substr(FPosition, quote - FPosition);
            // LF and CR are counted and CR LF pairs subtracted, so each line end counts once:
            // "a\r\nb\rc" has 1 LF, 2 CR and 1 pair, which gives 2.
            FLine += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
            FLine += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\r'));
            FLine -= CountCrLf(part);
            field += part;
            if (quote == std::string_view::npos) {
                FPosition = FText.size();
                return false;
            }
            FPosition = quote + 1;
            // A doubled quote is one literal quote, and the field continues.
            if (FPosition < FText.size() && FText[FPosition] == kQuote) {
                field += kQuote;
                ++FPosition;
                continue;
            }
            return true;
        }
    }

    // Reads up to the next separator or line end; after a closing quote, what follows is kept.
    void ReadPlain(std::string& field) {
        const std::size_t start = FPosition;
        while (FPosition < FText.size() && FText[FPosition] != FSeparator &&
               !IsLineEnd(FText[FPosition])) {
            ++FPosition;
        }
        field += FText.substr(start, FPosition - start);
    }

    static std::size_t CountCrLf(std::string_view part) {
        std::size_t count = 0;
        for (std::size_t found = part.find("\r\n"); found != std::string_view::npos;
             found = part.find("\r\n", found + 2)) {
            ++count;
        }
        return count;
    }

    std::string_view FText;
    std::size_t FPosition;
    std::size_t FLine;
    char FSeparator;
};

// An unknown name yields nullopt, which sends ReadDelimitedText back to guessing.
std::optional<char> NamedSeparator(std::string_view name) {
    for (const TSeparatorName& entry : kSeparatorNames) {
        if (entry.name == name) {
            return entry.separator;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<TTextRow> ReadDelimitedText(std::string_view text) {
    std::size_t position = 0;
    // Lines are 1-based, and each directive line skipped adds one.
    std::size_t line = 1;
    std::optional<char> separator;
    // Leading `#key:value` lines say how the rest is written.
    for (;;) {
        const std::string_view rest = text.substr(position);
        const std::string_view first = FirstLine(rest);
        // A `#` line without a colon, such as "#1 tag", is data and ends the directives.
        if (!first.starts_with('#') || first.find(':') == std::string_view::npos) {
            break;
        }
        if (first.starts_with(kSeparatorDirective)) {
            // A later directive replaces an earlier one; an unknown name clears it back to
            // guessing.
            separator = NamedSeparator(first.substr(kSeparatorDirective.size()));
        }
        // When the last line has no line end, the position reaches the text's size and the next
        // pass finds an empty line, which stops the loop.
        position += first.size();
        SkipLineEnd(text, position);
        ++line;
    }
    if (!separator) {
        // The guess looks only at text after the directives.
        separator = SeparatorOfLine(FirstFilledLine(text.substr(position)));
    }
    return TRecordReader(text, position, line, *separator).ReadAll();
}

}  // namespace zelpa
