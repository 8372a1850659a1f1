#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SafeFile.h"
#include "vocabulary/Rireki.h"
#include "vocabulary/TextLines.h"

namespace zelpa {

class TBinaryWriter;

// One vocabulary entry.
class TTango {
  public:
    // Japanese meaning, code page 932 bytes.
    std::string Japan;
    // The Korean word, one UTF-16 code unit per element.
    std::vector<std::int32_t> Hangul;
    // Explanation and link text, code page 932 bytes.
    std::string Setsumei;
    std::string Url;
    // Set only by a lesson code; never stored in a file.
    bool ShowOnly = false;
    // The mask key in force for reading and writing.
    std::int32_t Key = 0;

    // Reads one entry masked with `Key`, appending to `Hangul`; false when the data ends early
    // (the entry then holds what it read so far).
    bool ReadFrom(std::istream& in);
    void WriteTo(std::ostream& out) const;
    void WriteTo(TBinaryWriter& writer) const;
    // Copies the four texts; `ShowOnly` and `Key` stay.
    void Assign(const TTango& source);
    // Reads the word of a lesson code from the front of `lines`: 0, or -1 to -4 on failure.
    std::int32_t ParseLessonCode(TTextLines& lines);
    // Same four texts, byte for byte and element for element.
    bool SameWord(const TTango& other) const;
};

// How far reading a material got. A damaged material keeps what the read had reached: the header
// read so far and no words (`DamagedHeader`), the header only (`DamagedWords`), or the header and
// the histories that were read whole (`DamagedHistories`).
enum class TReadOutcome { Complete, NoFile, DamagedHeader, DamagedWords, DamagedHistories };

// A teaching material: header texts, words and the two quiz histories.
class TTangoList {
  public:
    TTangoList();
    TTangoList(const TTangoList&) = delete;
    TTangoList& operator=(const TTangoList&) = delete;

    std::int32_t Key = 0;
    std::string HeadText1;
    std::string Title;
    std::string HeadText3;
    TRirekiList RirekiJ2K;
    TRirekiList RirekiK2J;

    // When a file exists at `path`: clears the words and reads it. When none exists the material
    // stays exactly as it was. A file that exists but cannot be read throws std::system_error,
    // as does (EFBIG, unread) a file larger than a million words of a generous size need.
    TReadOutcome LoadFromFile(const std::filesystem::path& path);
    // As LoadFromFile, but a damaged file leaves what was read before the damage (the header,
    // the words up to the damaged one) instead of no words, so that they can be salvaged.
    TReadOutcome SalvageFromFile(const std::filesystem::path& path);
    // Writes a temporary file beside `path` and renames it over `path`, so that a failed save
    // leaves the previous file intact; a failure throws std::system_error. A file this material
    // was read from or written to is replaced only while it is still that version: when another
    // program changed it since, nothing is written and the error is
    // platform::TFileProblem::ChangedOnDisk. The key is drawn only
    // once the temporary file exists. The file holds the material without its empty words,
    // masked with a new key; only once it replaced `path` does the material take that key and
    // drop those words (as `RemoveEmptyWords` does), so a failed save leaves it as it was.
    void SaveToFile(const std::filesystem::path& path);
    // Whether the file at `path`, which this material was last read from or written to, is no
    // longer that version (another program changed or removed it); false for any other path.
    bool ChangedOnDisk(const std::filesystem::path& path) const;
    // Takes the histories of `older`, an earlier version of this material (the learner's answers
    // live only there), renumbered so that each index names the same word in this one: a word
    // this version lacks leaves them as a removed word does, and a word new to it takes no part
    // in the current runs.
    void TakeHistoriesOf(const TTangoList& older);
    // Becomes `newer`, a later version of this material's file, with this material's histories
    // carried over as `TakeHistoriesOf` does. `newer` is left with this material's former words.
    void TakeWordsOf(TTangoList& newer);
    // Reads a material without clearing the words first.
    TReadOutcome ReadFrom(std::istream& in);
    // Writes the material as `SaveToFile` does, then drops its empty words and takes the new key.
    void WriteTo(std::ostream& out);

    void ClearWords();
    TTango& AddNewWord();
    std::int32_t AddWordCopy(const TTango& word);
    bool ContainsWord(const TTango& word) const;
    // Append every word with that Japanese / Korean to `found`, in material order; return how
    // many were appended.
    std::int32_t FindByJapan(std::string_view japan, std::vector<TTango*>& found);
    std::int32_t FindByHangul(std::span<const std::int32_t> hangul, std::vector<TTango*>& found);
    // Drops every word whose Korean and Japanese are both empty and renumbers the word indices
    // of both histories to match (TRirekiList::RemoveWords).
    void RemoveEmptyWords();

    std::int32_t Count() const { return static_cast<std::int32_t>(FWords.size()); }
    // The word at a 0-based index, borrowed, or nullptr when the index names no word (as an
    // index of a damaged history may).
    TTango* Objects(std::int32_t index) const;
    // The index of a word by identity, or -1.
    std::int32_t IndexOfObject(const TTango* word) const;

    // Reads the header of a lesson code from the front of `lines`: 0, or -1 to -4 on failure.
    std::int32_t ParseLessonHeader(TTextLines& lines);

  private:
    friend std::string ReadMaterialTitle(const std::filesystem::path& path);

    // Values that nothing interprets, kept from the file and written back unchanged.
    struct TReserved {
        std::int32_t word1 = 0;
        std::string text1;
        bool flag1 = false;
        std::int32_t word2 = 0;
        bool flag2 = false;
        std::int32_t word3 = 0;
        bool flag3 = false;
        std::string text2;
        std::int32_t word4 = 0;
    };

    TReadOutcome Load(const std::filesystem::path& path, bool keepWhatWasRead);
    // Reads the header, the words and the histories, up to the first damage.
    TReadOutcome ReadParts(std::istream& in);
    bool ReadHeader(std::istream& in);
    TReadOutcome ReadWordsAndHistories(std::istream& in);
    // Writes the material without its empty words under a new key, leaving it unchanged; once
    // `commit` returns, drops those words and takes the key. A throw leaves the material alone.
    void WriteAndApply(std::ostream& out, const std::function<void()>& commit);
    // Writes the material as it would be without the words at `dropped` (ascending indices),
    // with the histories as they are then, masked with `key`, and flushes the writing to `out`.
    void WriteWithout(std::ostream& out, std::span<const std::int32_t> dropped,
                      const TRirekiList& j2k, const TRirekiList& k2j, std::int32_t key) const;
    // The indices of the words whose Korean and Japanese are both empty, ascending.
    std::vector<std::int32_t> EmptyWordIndices() const;
    // Drops the words at `removed` (ascending indices) from the word list alone.
    void DropWordsAt(std::span<const std::int32_t> removed);

    std::vector<std::unique_ptr<TTango>> FWords;
    TReserved FReserved;
    // The file last read or written and its version then; empty before any.
    std::filesystem::path FDiskPath;
    platform::TFileStamp FDiskStamp;
};

// The title a load of the material at `path` would give, read from its header alone; "" when the
// file is missing, cannot be read or its header breaks off before the title.
std::string ReadMaterialTitle(const std::filesystem::path& path);

// Appends each of `words` that the material does not contain yet (as `ContainsWord` judges, the
// words appended before included), in time linear in both; returns how many were appended.
std::size_t AddMissingWords(TTangoList& material, std::span<const TTango> words);

}  // namespace zelpa
