#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zelpa {

// Finding the teaching materials below the program folder and remembering the one used last.
// Paths are byte strings, exactly as the file system gives them.

// Searches `dir` (ending with '/') and every folder below it, depth first in the order the file
// system lists them, for files whose name holds `ext` in any letter case, anywhere in the name
// (a.ktg.bak matches ".ktg"). Each match is appended to `found`, when given, as `dir` + name
// (`fullPath`) or as the bare name, and counted. Folders never match. A folder that cannot be
// listed contributes nothing; a link to a folder is followed once per real folder, so a link
// loop ends and no folder is searched twice.
std::size_t FindFiles(const std::string& dir, std::string_view ext, bool fullPath,
                      std::vector<std::string>* found = nullptr);

// Whether the file at `path` lies in `folder` or a folder below it, both taken as resolved paths
// (links followed as far as they exist).
bool LiesInFolder(const std::string& path, const std::string& folder);

// Ordinal comparison that ignores ASCII letter case; other bytes compare as unsigned values.
int CompareIgnoringAsciiCase(std::string_view a, std::string_view b);
// Sorts ascending by that comparison; paths equal but for case keep their order.
void SortIgnoringAsciiCase(std::vector<std::string>& paths);

// The index of `remembered` in `paths`: the path equal byte for byte, else the first one equal
// but for ASCII case, else 0.
std::size_t RememberedIndex(const std::vector<std::string>& paths, std::string_view remembered);

// The largest file of the material used last that is read: one path (at most 4,096 bytes on
// Linux) and its line end, with room to spare.
constexpr std::size_t kLargestConfigFile = 64 * 1024;

// The first line of the file of the material used last, or "" when the file is missing, holds
// no line, cannot be read or is larger than kLargestConfigFile (it is then left unread).
std::string ReadRememberedPath(const std::filesystem::path& configFile);
// Replaces the file by exactly one line holding `path` (CR LF); throws std::system_error when it
// cannot be written, leaving the previous file whole.
void WriteRememberedPath(const std::filesystem::path& configFile, std::string_view path);

}  // namespace zelpa
