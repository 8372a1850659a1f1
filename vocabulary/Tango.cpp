/*
 * Reads and writes a material file: masked header texts and reserved fields, the word list, then
 * the two histories, with sentinel words equal to the raw key between the parts. Each masked word
 * is XORed with the file's key and each text byte with the key's low byte. Every write draws a
 * fresh key in 3 .. 242 and afterwards gives it to the list and to each word. Loading reads
 * through the platform helpers with a size cap, and the file stamp taken at load or save lets
 * ChangedOnDisk and the next save notice outside writes. Saving drops empty words from the words
 * and both histories together, while TakeHistoriesOf, TakeWordsOf and AddMissingWords match words
 * by their full contents through a content hash.
 */
#include "vocabulary/Tango.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "platform/SafeFile.h"
#include "vocabulary/BinaryIo.h"
#include "vocabulary/Random.h"

namespace zelpa {
namespace {

// Written as the first word; ReadHeader reads it into a local and does not compare it.
constexpr std::int32_t kFormatWord = 1;
// Every written key lies in kKeyBase .. kKeyBase + kKeyRange - 1 and so fits in one byte.
constexpr std::int32_t kKeyRange = 240;
// RandomBelow(kKeyRange) gives 0 .. 239, so keys run from 3 to 242.
constexpr std::int32_t kKeyBase = 3;
// A word entry holds at least its three text lengths and its code-point count.
constexpr std::size_t kMinEntryBytes = 4 * 4;
// No real material comes near a million words of this size: its lengths, 32 Korean elements,
// 64 bytes of Japanese, 192 of explanation, 96 of link, and a place in both histories' results
// and orders. A larger file is refused unread.
constexpr std::size_t kLargestWordBytes = kMinEntryBytes + 32 * 4 + 64 + 192 + 96 + 4 * 4;
// Each word allows 16 + 128 + 64 + 192 + 96 + 16 = 512 bytes, so the cap is 512,000,000 bytes plus
// 64 KiB.
constexpr std::size_t kLargestMaterialBytes = 1'000'000 * kLargestWordBytes + 64 * 1024;

// A masked flag stores 0 when set and 1 when clear.
constexpr std::int32_t kFlagSet = 0;
constexpr std::int32_t kFlagClear = 1;

// Text bytes are masked with only the low byte. A key in 3 .. 242 fits in one byte, so it is the
// key itself.
std::uint8_t KeyByte(std::int32_t key) {
    return static_cast<std::uint8_t>(key & 0xFF);
}

// Reads the masked encodings of one key. Each read replaces its target only when it succeeds.
class TMaskedReader {
  public:
    TMaskedReader(TBinaryReader& reader, std::int32_t key) : FReader(reader), FKey(key) {}

    // XOR undoes itself, so the same key unmasks what TMaskedWriter::Word masked.
    bool Word(std::int32_t& value) {
        std::int32_t stored = 0;
        if (!FReader.Word(stored)) {
            return false;
        }
        value = stored ^ FKey;
        return true;
    }
    // Only an unmasked 0 reads as set; any other value reads as clear.
    bool Flag(bool& flag) {
        std::int32_t value = 0;
        if (!Word(value)) {
            return false;
        }
        flag = value == kFlagSet;
        return true;
    }
    // The text ends at its first zero byte.
    bool Text(std::string& text) {
        std::int32_t length = 0;
        std::string bytes;
        if (!Word(length) || !FReader.Bytes(CountOf(length), bytes)) {
            return false;
        }
        // The whole stored length is unmasked before the cut, and a text with no zero byte keeps
        // all its bytes.
        MaskBytes(bytes.data(), bytes.size(), KeyByte(FKey));
        bytes.resize(std::strlen(bytes.c_str()));
        text = std::move(bytes);
        return true;
    }
    bool Words(std::int32_t storedCount, std::vector<std::int32_t>& values) {
        // The count is already unmasked by the caller; the key goes to the reader as the mask of
        // each element.
        return FReader.Words(CountOf(storedCount), static_cast<std::uint32_t>(FKey), values);
    }

  private:
    TBinaryReader& FReader;
    std::int32_t FKey;
};

class TMaskedWriter {
  public:
    TMaskedWriter(TBinaryWriter& writer, std::int32_t key) : FWriter(writer), FKey(key) {}

    void Word(std::int32_t value) { FWriter.Word(value ^ FKey); }
    void Flag(bool flag) { Word(flag ? kFlagSet : kFlagClear); }
    void Text(std::string_view text) {
        Word(static_cast<std::int32_t>(text.size()));
        FWriter.MaskedBytes(text, KeyByte(FKey));
    }

  private:
    TBinaryWriter& FWriter;
    std::int32_t FKey;
};

// The entry layout is Japanese text, Hangul count, Hangul elements masked with the key,
// explanation, then link; TTango::ReadFrom reads it in the same order.
void WriteWord(TBinaryWriter& writer, const TTango& word, std::int32_t key) {
    TMaskedWriter masked(writer, key);
    masked.Text(word.Japan);
    masked.Word(static_cast<std::int32_t>(word.Hangul.size()));
    writer.Words(word.Hangul, static_cast<std::uint32_t>(key));
    masked.Text(word.Setsumei);
    masked.Text(word.Url);
}

// A word with no Hangul and no Japanese counts as empty whatever its explanation and link hold,
// and saving drops it.
bool IsEmptyWord(const TTango& word) {
    return word.Hangul.empty() && word.Japan.empty();
}

// Sentinels are the raw key, unmasked.
bool ReadSentinel(TBinaryReader& reader, std::int32_t key) {
    std::int32_t sentinel = 0;
    return reader.Word(sentinel) && sentinel == key;
}

}  // namespace

// TTango

bool TTango::ReadFrom(std::istream& in) {
    // The word's `Key` must already hold the file's key, which ReadWordsAndHistories sets before
    // calling. Fields read before a failure stay replaced.
    TBinaryReader reader(in);
    TMaskedReader masked(reader, Key);
    std::int32_t codeCount = 0;
    return masked.Text(Japan) && masked.Word(codeCount) && masked.Words(codeCount, Hangul) &&
           masked.Text(Setsumei) && masked.Text(Url);
}

void TTango::WriteTo(TBinaryWriter& writer) const {
    WriteWord(writer, *this, Key);
}

void TTango::WriteTo(std::ostream& out) const {
    TBinaryWriter writer(out);
    WriteTo(writer);
}

// Copies the contents only; `Key` is left as it is.
void TTango::Assign(const TTango& source) {
    Japan = source.Japan;
    Hangul = source.Hangul;
    Setsumei = source.Setsumei;
    Url = source.Url;
}

// Compares the four contents and ignores `Key`, as TWordHash does.
bool TTango::SameWord(const TTango& other) const {
    return Japan == other.Japan && Setsumei == other.Setsumei && Url == other.Url &&
           Hangul == other.Hangul;
}

// TTangoList

namespace {

// Calls keep(i) for each index i below `count` that `dropped` (ascending) does not name.
template <class Keep>
void ForEachKept(std::size_t count, std::span<const std::int32_t> dropped, Keep keep) {
    // A single cursor walks `dropped` as `i` rises, which is why it must be ascending.
    auto nextDropped = dropped.begin();
    for (std::size_t i = 0; i < count; ++i) {
        if (nextDropped != dropped.end() && *nextDropped == static_cast<std::int32_t>(i)) {
            ++nextDropped;
        } else {
            keep(i);
        }
    }
}

}  // namespace

TTangoList::TTangoList() = default;

TReadOutcome TTangoList::LoadFromFile(const std::filesystem::path& path) {
    return Load(path, false);
}

TReadOutcome TTangoList::SalvageFromFile(const std::filesystem::path& path) {
    return Load(path, true);
}

// A missing file returns NoFile, clears the stamp and keeps the words already held. Otherwise the
// words are cleared; with `keepWhatWasRead` the words read before any damage are kept, while
// ReadFrom drops them.
TReadOutcome TTangoList::Load(const std::filesystem::path& path, bool keepWhatWasRead) {
    // Taken before the read: a write that comes between makes the next save find a change and
    // read the file again, never the other way round.
    const platform::TFileStamp stamp = platform::StampOf(path);
    std::optional<std::string> bytes = platform::ReadFileIfExists(path, kLargestMaterialBytes);
    FDiskPath = path;
    FDiskStamp = bytes ? stamp : platform::TFileStamp{};
    if (!bytes) {
        return TReadOutcome::NoFile;
    }
    ClearWords();
    std::istringstream in(std::move(*bytes));
    return keepWhatWasRead ? ReadParts(in) : ReadFrom(in);
}

void TTangoList::SaveToFile(const std::filesystem::path& path) {
    platform::TSafeFileWriter file(path);
    // Commit is given the stamp of the last load or save only when it names this same path, and no
    // stamp otherwise.
    const bool known = !FDiskPath.empty() && path == FDiskPath;
    WriteAndApply(file.Stream(), [&] {
        file.Commit(known ? std::optional(FDiskStamp) : std::nullopt);
        FDiskPath = path;
        FDiskStamp = file.Stamp();
    });
}

bool TTangoList::ChangedOnDisk(const std::filesystem::path& path) const {
    // False for any path other than the one last loaded or saved.
    return !FDiskPath.empty() && path == FDiskPath && platform::StampOf(path) != FDiskStamp;
}

TReadOutcome TTangoList::ReadFrom(std::istream& in) {
    const TReadOutcome outcome = ReadParts(in);
    // Words read before a damage in the word list or the histories are dropped; a damaged header
    // ends the read before any word.
    if (outcome == TReadOutcome::DamagedWords || outcome == TReadOutcome::DamagedHistories) {
        ClearWords();
    }
    return outcome;
}

// Keeps whatever was read before a failure; ReadFrom decides whether to drop it.
TReadOutcome TTangoList::ReadParts(std::istream& in) {
    if (!ReadHeader(in)) {
        return TReadOutcome::DamagedHeader;
    }
    return ReadWordsAndHistories(in);
}

bool TTangoList::ReadHeader(std::istream& in) {
    TBinaryReader reader(in);
    std::int32_t formatWord = 0;
    // The key is read unmasked and unmasks everything after it. The field order matches
    // WriteWithout, and fields read before a failure stay replaced.
    if (!reader.Word(formatWord) || !reader.Word(FReserved.word1) || !reader.Word(Key)) {
        return false;
    }
    TMaskedReader masked(reader, Key);
    return masked.Text(HeadText1) && masked.Text(FReserved.text1) && masked.Text(Title) &&
           masked.Text(HeadText3) && masked.Flag(FReserved.flag1) && masked.Word(FReserved.word2) &&
           masked.Flag(FReserved.flag2) && masked.Word(FReserved.word3) &&
           masked.Flag(FReserved.flag3) && masked.Text(FReserved.text2) &&
           masked.Word(FReserved.word4) && ReadSentinel(reader, Key);
}

TReadOutcome TTangoList::ReadWordsAndHistories(std::istream& in) {
    TBinaryReader reader(in);
    TMaskedReader masked(reader, Key);
    std::int32_t wordCount = 0;
    if (!masked.Word(wordCount)) {
        return TReadOutcome::DamagedWords;
    }
    // Each entry takes at least 16 bytes, so a count of 1000 needs 16,000 bytes. A count the
    // stream cannot hold is refused before the loop allocates any word.
    if (!reader.MayHold(CountOf(wordCount) * kMinEntryBytes)) {
        return TReadOutcome::DamagedWords;
    }
    for (std::size_t i = 0; i < CountOf(wordCount); ++i) {
        auto word = std::make_unique<TTango>();
        // Set first because the word's fields are masked with the file's key.
        word->Key = Key;
        if (!word->ReadFrom(in)) {
            return TReadOutcome::DamagedWords;
        }
        FWords.push_back(std::move(word));
    }
    if (!ReadSentinel(reader, Key)) {
        return TReadOutcome::DamagedWords;
    }
    // The histories are written unmasked by TRirekiList, and one more sentinel closes the file.
    if (!RirekiJ2K.ReadFrom(in) || !RirekiK2J.ReadFrom(in) || !ReadSentinel(reader, Key)) {
        return TReadOutcome::DamagedHistories;
    }
    return TReadOutcome::Complete;
}

void TTangoList::WriteTo(std::ostream& out) {
    WriteAndApply(out, [] {});
}

void TTangoList::WriteAndApply(std::ostream& out, const std::function<void()>& commit) {
    const std::vector<std::int32_t> dropped = EmptyWordIndices();
    // Drawn before writing, since the whole file is masked with the new key.
    const std::int32_t key = RandomBelow(kKeyRange) + kKeyBase;
    if (dropped.empty()) {
        // The usual save, after an answer: the histories are written as they are, uncopied.
        WriteWithout(out, dropped, RirekiJ2K, RirekiK2J, key);
        commit();
    } else {
        // The histories as they are without the dropped words: written, then taken once
        // committed.
        TRirekiList j2k = RirekiJ2K;
        TRirekiList k2j = RirekiK2J;
        j2k.RemoveWords(dropped);
        k2j.RemoveWords(dropped);
        WriteWithout(out, dropped, j2k, k2j, key);
        commit();
        DropWordsAt(dropped);
        RirekiJ2K = std::move(j2k);
        RirekiK2J = std::move(k2j);
    }
    // Applied last so that the held words and key match the bytes just written.
    Key = key;
    for (const auto& word : FWords) {
        word->Key = key;
    }
}

// `j2k` and `k2j` must already have the `dropped` words removed, so that their indices match the
// words written.
void TTangoList::WriteWithout(std::ostream& out, std::span<const std::int32_t> dropped,
                              const TRirekiList& j2k, const TRirekiList& k2j,
                              std::int32_t key) const {
    TBinaryWriter writer(out);
    writer.Word(kFormatWord);
    writer.Word(FReserved.word1);
    writer.Word(key);
    TMaskedWriter masked(writer, key);
    masked.Text(HeadText1);
    masked.Text(FReserved.text1);
    masked.Text(Title);
    masked.Text(HeadText3);
    masked.Flag(FReserved.flag1);
    masked.Word(FReserved.word2);
    masked.Flag(FReserved.flag2);
    masked.Word(FReserved.word3);
    masked.Flag(FReserved.flag3);
    masked.Text(FReserved.text2);
    masked.Word(FReserved.word4);
    writer.Word(key);
    // The number of words actually written, masked like the header values.
    masked.Word(Count() - static_cast<std::int32_t>(dropped.size()));
    ForEachKept(FWords.size(), dropped, [&](std::size_t i) { WriteWord(writer, *FWords[i], key); });
    // Sentinel after the words and before the histories.
    writer.Word(key);
    j2k.WriteTo(writer);
    k2j.WriteTo(writer);
    writer.Word(key);
}

// Returned in ascending order, as ForEachKept and RemoveWords need.
std::vector<std::int32_t> TTangoList::EmptyWordIndices() const {
    std::vector<std::int32_t> indices;
    for (std::size_t i = 0; i < FWords.size(); ++i) {
        if (IsEmptyWord(*FWords[i])) {
            indices.push_back(static_cast<std::int32_t>(i));
        }
    }
    return indices;
}

void TTangoList::DropWordsAt(std::span<const std::int32_t> removed) {
    std::size_t kept = 0;
    // Moves each kept pointer forward in place, keeping the order; resize then cuts the moved-from
    // tail.
    ForEachKept(FWords.size(), removed,
                [&](std::size_t i) { FWords[kept++] = std::move(FWords[i]); });
    FWords.resize(kept);
}

void TTangoList::ClearWords() {
    FWords.clear();
}

TTango& TTangoList::AddNewWord() {
    // The reference stays valid as the vector grows, because each word is held by its own pointer.
    return *FWords.emplace_back(std::make_unique<TTango>());
}

std::int32_t TTangoList::AddWordCopy(const TTango& word) {
    AddNewWord().Assign(word);
    return 0;
}

bool TTangoList::ContainsWord(const TTango& word) const {
    return std::any_of(FWords.begin(), FWords.end(),
                       [&word](const auto& stored) { return stored->SameWord(word); });
}

// Appends to `found` without clearing it; the result counts only this call's matches.
std::int32_t TTangoList::FindByJapan(std::string_view japan, std::vector<TTango*>& found) {
    std::int32_t count = 0;
    for (const auto& word : FWords) {
        if (word->Japan == japan) {
            found.push_back(word.get());
            ++count;
        }
    }
    return count;
}

std::int32_t TTangoList::FindByHangul(std::span<const std::int32_t> hangul,
                                      std::vector<TTango*>& found) {
    std::int32_t count = 0;
    for (const auto& word : FWords) {
        // Matches only an identical element sequence of the same length.
        if (std::equal(word->Hangul.begin(), word->Hangul.end(), hangul.begin(), hangul.end())) {
            found.push_back(word.get());
            ++count;
        }
    }
    return count;
}

// The same ascending indices go to the words and to both histories, so every index stays aligned.
void TTangoList::RemoveEmptyWords() {
    const std::vector<std::int32_t> removed = EmptyWordIndices();
    DropWordsAt(removed);
    RirekiJ2K.RemoveWords(removed);
    RirekiK2J.RemoveWords(removed);
}

TTango* TTangoList::Objects(std::int32_t index) const {
    // nullptr for any index outside 0 .. Count() - 1.
    return index >= 0 && index < Count() ? FWords[static_cast<std::size_t>(index)].get() : nullptr;
}

// Matches by pointer identity, not by contents; -1 when absent.
std::int32_t TTangoList::IndexOfObject(const TTango* word) const {
    const auto found = std::find_if(FWords.begin(), FWords.end(),
                                    [word](const auto& stored) { return stored.get() == word; });
    return found == FWords.end() ? -1 : static_cast<std::int32_t>(found - FWords.begin());
}

namespace {

struct TWordHash {
    // Hashes all four fields that SameWord compares, with Hangul viewed as raw bytes, so words
    // equal under TWordEqual hash alike.
    std::size_t operator()(const TTango* word) const {
        const std::hash<std::string_view> hashText;
        const std::string_view hangul(reinterpret_cast<const char*>(word->Hangul.data()),
                                      word->Hangul.size() * sizeof(std::int32_t));
        std::size_t hash = hashText(word->Japan);
        for (const std::string_view part :
             {hangul, std::string_view(word->Setsumei), std::string_view(word->Url)}) {
            hash = hash * 1000003 ^ hashText(part);
        }
        return hash;
    }
};

struct TWordEqual {
    bool operator()(const TTango* a, const TTango* b) const { return a->SameWord(*b); }
};

}  // namespace

std::string ReadMaterialTitle(const std::filesystem::path& path) {
    try {
        std::optional<std::ifstream> in = platform::OpenIfExists(path);
        if (!in) {
            return {};
        }
        TTangoList material;
        // Only the header is read. Title is returned whether or not the rest of the header reads,
        // and is empty for a missing file or a system_error.
        material.ReadHeader(*in);
        return material.Title;
    } catch (const std::system_error&) {
        return {};
    }
}

void TTangoList::TakeHistoriesOf(const TTangoList& older) {
    // Each word of this version by its texts, with its indices here, the last first.
    std::unordered_map<const TTango*, std::vector<std::int32_t>, TWordHash, TWordEqual> places;
    // Pushed from the last index down, so back() gives the lowest unused index. If identical words
    // sit at 2 and 5 here, the list is [5, 2]: the first older match takes 2, the second 5 and a
    // third gets -1.
    for (std::int32_t i = Count() - 1; i >= 0; --i) {
        places[Objects(i)].push_back(i);
    }
    std::vector<std::int32_t> newIndex(static_cast<std::size_t>(older.Count()), -1);
    for (std::int32_t i = 0; i < older.Count(); ++i) {
        const auto found = places.find(older.Objects(i));
        if (found != places.end() && !found->second.empty()) {
            newIndex[static_cast<std::size_t>(i)] = found->second.back();
            found->second.pop_back();
        }
    }
    // The older histories are copied, then renumbered onto this list's indices; an older word with
    // no match here leaves them as RemoveWords would.
    RirekiJ2K = older.RirekiJ2K;
    RirekiK2J = older.RirekiK2J;
    RirekiJ2K.Renumber(newIndex, Count());
    RirekiK2J.Renumber(newIndex, Count());
}

void TTangoList::TakeWordsOf(TTangoList& newer) {
    // `newer` first takes this list's histories, renumbered; the swaps then give this list the
    // newer words, texts, key and disk path and stamp, while `newer` holds the old ones.
    newer.TakeHistoriesOf(*this);
    std::swap(Key, newer.Key);
    std::swap(HeadText1, newer.HeadText1);
    std::swap(Title, newer.Title);
    std::swap(HeadText3, newer.HeadText3);
    std::swap(RirekiJ2K, newer.RirekiJ2K);
    std::swap(RirekiK2J, newer.RirekiK2J);
    std::swap(FWords, newer.FWords);
    std::swap(FReserved, newer.FReserved);
    std::swap(FDiskPath, newer.FDiskPath);
    std::swap(FDiskStamp, newer.FDiskStamp);
}

std::size_t AddMissingWords(TTangoList& material, std::span<const TTango> words) {
    // Holds pointers to stored words, and each added copy is inserted as it is stored, so a word
    // repeated in `words` is added only once.
    std::unordered_set<const TTango*, TWordHash, TWordEqual> known;
    for (std::int32_t i = 0; i < material.Count(); ++i) {
        known.insert(material.Objects(i));
    }
    std::size_t added = 0;
    for (const TTango& word : words) {
        if (!known.contains(&word)) {
            material.AddWordCopy(word);
            known.insert(material.Objects(material.Count() - 1));
            ++added;
        }
    }
    return added;
}

}  // namespace zelpa
