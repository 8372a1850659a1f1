/*
 * Turns a kvtml document into a table of rows. ReadKvtml pulls tokens from TXmlReader and keeps a
 * stack of open element names, the path, to check nesting. It hands each start tag, text run and
 * end tag, with the current path, to TKvtmlBuilder. The builder numbers the language ids in the
 * order they first appear and collects one entry's texts and comments. At the entry's end tag that
 * entry becomes a TTextRow. Finish runs once at the end of the text; it pads the rows and records
 * the number of languages. LooksLikeKvtml runs the same reader only until the first element.
 */
#include "vocabulary/Kvtml.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "vocabulary/Utf8.h"

namespace zelpa {
namespace {

// The parts of an XML text that a kvtml document is made of.
struct TXmlToken {
    // End means the text is used up; Error means it is not well formed, and reading stops.
    enum class TKind { StartTag, EndTag, Text, End, Error };
    explicit TXmlToken(TKind kindOfToken) : kind(kindOfToken) {}

    TKind kind;
    // The name views the source text, so it is valid only while that text lives.
    std::string_view name;
    std::string text;  // character data, entities resolved
    // `std::less<>` lets `find` take a string literal without building a string.
    std::map<std::string, std::string, std::less<>> attributes;
    bool selfClosing = false;
};

struct TEntity {
    std::string_view name;
    char32_t character;
};
constexpr std::array<TEntity, 5> kEntities = {
    {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}}};

bool IsNameCharacter(char c) {
    // Every other byte counts as part of a name, UTF-8 bytes included; names are not checked
    // against XML's rules.
    return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '/' && c != '>' && c != '=' &&
           c != '<';
}

// Appends `raw` with its character references resolved; false on a malformed one.
bool AppendResolved(std::string& out, std::string_view raw) {
    for (;;) {
        const std::size_t amp = raw.find('&');
        out += raw.substr(0, amp);
        if (amp == std::string_view::npos) {
            return true;
        }
        const std::size_t semicolon = raw.find(';', amp);
        if (semicolon == std::string_view::npos) {
            return false;
        }
        const std::string_view name = raw.substr(amp + 1, semicolon - amp - 1);
        // A name is resolved either by NumericReferenceValue or by one of the five named entities;
        // anything else, such as `&nbsp;`, is malformed.
        std::optional<char32_t> character = NumericReferenceValue(name);
        for (const TEntity& entity : kEntities) {
            if (entity.name == name) {
                character = entity.character;
            }
        }
        if (!character) {
            return false;
        }
        AppendUtf8(out, *character);
        // Moves past the semicolon, so "a&lt;b" gives "a<b" after two passes.
        raw.remove_prefix(semicolon + 1);
    }
}

// Reads XML one token at a time, counting lines. Declarations, processing instructions,
// comments and the document type are passed over; CDATA sections are text.
class TXmlReader {
  public:
    explicit TXmlReader(std::string_view text) : FText(text) {}

    std::size_t Line() const { return FLine; }

    TXmlToken Next() {
        using TKind = TXmlToken::TKind;
        for (;;) {
            if (FPosition >= FText.size()) {
                return TXmlToken(TKind::End);
            }
            if (FText[FPosition] != '<') {
                // A text run reaches up to the next `<` or to the end of the text.
                const std::size_t end = std::min(FText.find('<', FPosition), FText.size());
                TXmlToken token(TKind::Text);
                if (!AppendResolved(token.text, Take(end))) {
                    return TXmlToken(TKind::Error);
                }
                return token;
            }
            const std::string_view rest = FText.substr(FPosition);
            if (rest.starts_with("<![CDATA[")) {
                // Skips the nine characters of `<![CDATA[`; CDATA content is taken raw, without
                // resolving references.
                FPosition += 9;
                const std::size_t end = FText.find("]]>", FPosition);
                if (end == std::string_view::npos) {
                    return TXmlToken(TKind::Error);
                }
                TXmlToken token(TKind::Text);
                token.text = Take(end);
                // Steps past `]]>`.
                FPosition += 3;
                return token;
            }
            // Comments are tested before the general `<!` case, which would otherwise claim them;
            // CDATA is already handled above.
            if (rest.starts_with("<!--")) {
                if (!SkipPast("-->")) {
                    return TXmlToken(TKind::Error);
                }
            } else if (rest.starts_with("<?")) {
                if (!SkipPast("?>")) {
                    return TXmlToken(TKind::Error);
                }
            } else if (rest.starts_with("<!")) {
                if (!SkipDeclaration()) {
                    return TXmlToken(TKind::Error);
                }
            } else {
                // Skipped markup loops on to the next token, so callers never see comments,
                // declarations or instructions.
                return ReadTag();
            }
        }
    }

  private:
    // The text up to `end`, moving past it.
    std::string_view Take(std::size_t end) {
        const std::string_view part = FText.substr(FPosition, end - FPosition);
        FLine += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
        FPosition = end;
        return part;
    }

    bool SkipPast(std::string_view marker) {
        const std::size_t end = FText.find(marker, FPosition);
        if (end == std::string_view::npos) {
            return false;
        }
        // Take moves past the marker and counts the line ends inside the skipped part.
        Take(end + marker.size());
        return true;
    }

    // `<!DOCTYPE ...>` with an internal subset in brackets.
    bool SkipDeclaration() {
        int depth = 0;
        for (std::size_t i = FPosition; i < FText.size(); ++i) {
            // Bracket depth keeps a `>` inside an internal subset, as in `[<!ENTITY x 'y'>]`, from
            // ending the declaration.
            depth += FText[i] == '[' ? 1 : FText[i] == ']' ? -1 : 0;
            if (FText[i] == '>' && depth <= 0) {
                Take(i + 1);
                return true;
            }
        }
        return false;
    }

    void SkipSpaces() {
        while (FPosition < FText.size() &&
               std::string_view(" \t\r\n").find(FText[FPosition]) != std::string_view::npos) {
            // Skipping through Take counts line breaks between attributes.
            Take(FPosition + 1);
        }
    }

    std::string_view ReadName() {
        const std::size_t start = FPosition;
        while (FPosition < FText.size() && IsNameCharacter(FText[FPosition])) {
            ++FPosition;
        }
        return FText.substr(start, FPosition - start);
    }

    TXmlToken ReadTag() {
        using TKind = TXmlToken::TKind;
        ++FPosition;
        // `</` makes an end tag.
        const bool closing = FPosition < FText.size() && FText[FPosition] == '/';
        FPosition += closing ? 1 : 0;
        TXmlToken token(closing ? TKind::EndTag : TKind::StartTag);
        token.name = ReadName();
        if (token.name.empty()) {
            return TXmlToken(TKind::Error);
        }
        for (;;) {
            SkipSpaces();
            const std::string_view rest = FText.substr(FPosition);
            if (rest.starts_with(">")) {
                ++FPosition;
                return token;
            }
            // `/>` is accepted only on start tags; an end tag with anything but `>` after its name
            // is an error.
            if (!closing && rest.starts_with("/>")) {
                FPosition += 2;
                token.selfClosing = true;
                return token;
            }
            if (closing || !ReadAttribute(token)) {
                return TXmlToken(TKind::Error);
            }
        }
    }

    bool ReadAttribute(TXmlToken& token) {
        const std::string_view name = ReadName();
        SkipSpaces();
        if (name.empty() || FPosition >= FText.size() || FText[FPosition] != '=') {
            return false;
        }
        ++FPosition;
        SkipSpaces();
        // Values must be in single or double quotes; an unquoted value fails the tag.
        if (FPosition >= FText.size() || (FText[FPosition] != '"' && FText[FPosition] != '\'')) {
            return false;
        }
        const char quote = FText[FPosition++];
        const std::size_t end = FText.find(quote, FPosition);
        if (end == std::string_view::npos) {
            return false;
        }
        std::string value;
        if (!AppendResolved(value, Take(end))) {
            return false;
        }
        ++FPosition;
        // When an attribute repeats, its last value wins.
        token.attributes[std::string(name)] = std::move(value);
        return true;
    }

    std::string_view FText;
    std::size_t FPosition = 0;
    std::size_t FLine = 1;
};

// Gathers the entries while the document is read: which language column each translation
// fills, and the texts of the entry being read.
class TKvtmlBuilder {
  public:
    explicit TKvtmlBuilder(TKvtmlTable& table) : FTable(table) {}

    // The path already ends with this tag's name, since ReadKvtml pushes it before calling Start.
    void Start(const std::vector<std::string_view>& path, const TXmlToken& tag, std::size_t line) {
        const std::string_view name = tag.name;
        if (IsAt(path, {"kvtml", "identifiers", "identifier"})) {
            // An identifier without an `id` attribute is registered under the name "id".
            ColumnOf(tag.attributes, "id");
        } else if (IsAt(path, {"kvtml", "entries", "entry"}) || IsAt(path, {"kvtml", "e"})) {
            // A version 2 entry sits at depth 3 and a version 1 `e` at depth 2; a new entry starts
            // with no texts and resets the version 1 counter.
            FEntry = TEntry{line, {}, {}};
            FNextOldColumn = 0;
        } else if (FEntry && IsAt(path, {"kvtml", "entries", "entry", "translation"})) {
            // FColumn decides which language the following text and comment fill.
            FColumn = ColumnOf(tag.attributes, "id");
        } else if (FEntry && path.size() == 3 && path[1] == "e" && (name == "o" || name == "t")) {
            // Version 1 `o` and `t` children get ids "0", "1", … by position, so
            // `<e><o>a</o><t>b</t></e>` fills columns "0" and "1"; these ids share FColumns with
            // version 2 ids.
            FColumn = ColumnOf({}, std::to_string(FNextOldColumn++));
        }
    }

    void Text(const std::vector<std::string_view>& path, const std::string& text) {
        if (!FEntry) {
            return;
        }
        const std::size_t depth = path.size();
        // Version 2 text lies in `translation/text`; version 1 text lies directly in `o` or `t`.
        if (IsAt(path, {"kvtml", "entries", "entry", "translation", "text"}) ||
            (depth == 3 && path[1] == "e" && (path[2] == "o" || path[2] == "t"))) {
            // The text is appended because one element's text may arrive as several tokens, for
            // example split by a comment or CDATA.
            FEntry->texts[FColumn] += text;
        } else if (IsAt(path, {"kvtml", "entries", "entry", "translation", "comment"})) {
            FEntry->comments[FColumn] += text;
        }
    }

    void End(const std::vector<std::string_view>& path) {
        if (FEntry && (IsAt(path, {"kvtml", "entries", "entry"}) || IsAt(path, {"kvtml", "e"}))) {
            // One field goes to each language known so far, empty where the entry has no text, and
            // a final field holds the comments.
            TTextRow row{FEntry->line, {}, false};
            std::string comments;
            for (std::size_t column = 0; column < FColumns.size(); ++column) {
                row.fields.push_back(FEntry->texts[column]);
                const std::string& comment = FEntry->comments[column];
                if (!comment.empty()) {
                    // Comments are joined with line breaks, in column order.
                    comments += (comments.empty() ? "" : "\n") + comment;
                }
            }
            row.fields.push_back(std::move(comments));
            FTable.rows.push_back(std::move(row));
            FEntry.reset();
        }
    }

    void Finish() {
        FTable.languages = FColumns.size();
        // Entries read before a later identifier was named get its empty text.
        for (TTextRow& row : FTable.rows) {
            // Inserting before the comments field fills each row to columns + 1 fields: a row
            // built with 2 languages has 3 fields and, once 3 are known, gains one empty text.
            row.fields.insert(row.fields.end() - 1, FColumns.size() + 1 - row.fields.size(), "");
        }
    }

  private:
    struct TEntry {
        std::size_t line = 0;
        std::map<std::size_t, std::string> texts;
        std::map<std::size_t, std::string> comments;
    };

    static bool IsAt(const std::vector<std::string_view>& path,
                     std::initializer_list<std::string_view> names) {
        // Passing both ranges demands the exact depth, not just a matching prefix.
        return std::equal(path.begin(), path.end(), names.begin(), names.end());
    }

    std::size_t ColumnOf(const std::map<std::string, std::string, std::less<>>& attributes,
                         const std::string& fallback) {
        const auto found = attributes.find("id");
        const std::string id = found == attributes.end() ? fallback : found->second;
        // `emplace` leaves an existing id alone, and a new id gets the next index: ids "b", "a",
        // "b" give columns 0, 1, 0.
        const auto [column, added] = FColumns.emplace(id, FColumns.size());
        return column->second;
    }

    TKvtmlTable& FTable;
    std::map<std::string, std::size_t> FColumns;
    std::optional<TEntry> FEntry;
    std::size_t FColumn = 0;
    std::size_t FNextOldColumn = 0;
};

}  // namespace

bool LooksLikeKvtml(std::string_view utf8) {
    TXmlReader reader(utf8);
    for (;;) {
        // Blank text and skipped markup are passed over; any other text, an end tag, End or Error
        // before the first element means no.
        const TXmlToken token = reader.Next();
        if (token.kind == TXmlToken::TKind::StartTag) {
            return token.name == "kvtml";
        }
        const bool blank = token.kind == TXmlToken::TKind::Text &&
                           token.text.find_first_not_of(" \t\r\n") == std::string::npos;
        if (!blank) {
            return false;
        }
    }
}

std::optional<TKvtmlError> ReadKvtml(std::string_view utf8, TKvtmlTable& table) {
    using TKind = TXmlToken::TKind;
    // The table starts empty on every call.
    table = {};
    TXmlReader reader(utf8);
    TKvtmlBuilder builder(table);
    std::vector<std::string_view> path;
    for (;;) {
        // The line is taken before the token is read, so an entry's row records where reading of
        // its start tag began.
        const std::size_t line = reader.Line();
        TXmlToken token = reader.Next();
        switch (token.kind) {
            case TKind::Error:
                return TKvtmlError{reader.Line()};
            case TKind::End:
                if (!path.empty()) {
                    // Reaching the end with elements still open is an error.
                    return TKvtmlError{reader.Line()};
                }
                builder.Finish();
                return std::nullopt;
            case TKind::Text:
                builder.Text(path, token.text);
                break;
            case TKind::StartTag:
                path.push_back(token.name);
                builder.Start(path, token, line);
                if (!token.selfClosing) {
                    break;
                }
                // A self-closing tag is closed at once, so the builder sees Start and then End for
                // it.
                [[fallthrough]];
            case TKind::EndTag:
                // An end tag must match the innermost open element.
                if (path.empty() || path.back() != token.name) {
                    return TKvtmlError{reader.Line()};
                }
                builder.End(path);
                path.pop_back();
                break;
        }
    }
}

}  // namespace zelpa
