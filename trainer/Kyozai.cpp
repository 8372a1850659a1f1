/*
 * Finds material files below a folder by a recursive listing that tracks each folder's resolved
 * path. It also checks whether a path lies inside a folder, orders paths by a comparison blind to
 * ASCII case, and reads and writes the one-line file naming the material used last. A TFileSearch
 * carries the extension, the output list and the set of folders visited for one FindFiles call, so
 * separate searches never share visits. RememberedIndex works on the sorted list, trying a
 * byte-exact match before a case-blind one.
 */
#include "trainer/Kyozai.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "platform/SafeFile.h"
#include "vocabulary/TextLines.h"

namespace zelpa {
namespace {

char AsciiUpper(char c) {
    // Only a to z change; bytes 0x80 and above, such as those of UTF-8 sequences, pass through
    // unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return AsciiUpper(c); });
    return upper;
}

// A folder's identity on disk, whatever path leads there: its path with every link resolved.
std::optional<std::filesystem::path> FolderId(const std::string& path) {
    std::error_code error;
    // canonical fails for a path that does not exist, giving nullopt; so does a path that resolves
    // to something other than a folder.
    std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_directory(resolved, error)) {
        return std::nullopt;
    }
    return resolved;
}

class TFileSearch {
  public:
    TFileSearch(std::string_view ext, bool fullPath, std::vector<std::string>* found)
        : FExt(AsciiUpper(ext)), FFullPath(fullPath), FFound(found) {}

    std::size_t Search(const std::string& dir) {
        const std::optional<std::filesystem::path> id = FolderId(dir);
        // insert reports false for a folder already searched under any path, so a link back to an
        // ancestor returns 0 at once.
        if (!id || !FVisited.insert(*id).second) {
            return 0;
        }
        std::error_code error;
        std::filesystem::directory_iterator entries(dir, error);
        std::size_t count = 0;
        // A listing error stops this folder's loop but keeps what it has counted so far.
        for (; !error && entries != std::filesystem::directory_iterator();
             entries.increment(error)) {
            const std::string name = entries->path().filename().native();
            std::error_code typeError;
            // An entry whose type cannot be read is neither a folder nor a regular file here, so
            // it is skipped.
            if (entries->is_directory(typeError)) {
                count += Search(dir + name + '/');
            } else if (entries->is_regular_file(typeError) &&
                       AsciiUpper(name).find(FExt) != std::string::npos) {
                if (FFound) {
                    FFound->push_back(FFullPath ? dir + name : name);
                }
                // Matches are counted even when found is null, so FindFiles can count without
                // collecting.
                ++count;
            }
        }
        return count;
    }

  private:
    std::string FExt;
    bool FFullPath;
    std::vector<std::string>* FFound;
    std::set<std::filesystem::path> FVisited;
};

}  // namespace

std::size_t FindFiles(const std::string& dir, std::string_view ext, bool fullPath,
                      std::vector<std::string>* found) {
    return TFileSearch(ext, fullPath, found).Search(dir);
}

bool LiesInFolder(const std::string& path, const std::string& folder) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error) {
        return false;
    }
    const std::filesystem::path relative = file.lexically_relative(root);
    // '..' as the first part means the file is outside. With folder /a/b, /a/b/c/x.ktg gives
    // c/x.ktg, while /a/bc/x gives ../bc/x. The folder itself gives '.', which counts as inside.
    return !relative.empty() && *relative.begin() != "..";
}

int CompareIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // When one text is a prefix of the other, the shorter sorts first: 'ab' before 'abc'.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void SortIgnoringAsciiCase(std::vector<std::string>& paths) {
    std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return CompareIgnoringAsciiCase(a, b) < 0;
    });
}

std::size_t RememberedIndex(const std::vector<std::string>& paths, std::string_view remembered) {
    // On this file system a.ktg and A.KTG can both exist: the exact path wins.
    const auto exact = std::find(paths.begin(), paths.end(), remembered);
    if (exact != paths.end()) {
        return static_cast<std::size_t>(exact - paths.begin());
    }
    const auto similar = std::find_if(paths.begin(), paths.end(), [&](const std::string& path) {
        return CompareIgnoringAsciiCase(path, remembered) == 0;
    });
    // Returns 0 also when nothing matches or paths is empty.
    return similar != paths.end() ? static_cast<std::size_t>(similar - paths.begin()) : 0;
}

std::string ReadRememberedPath(const std::filesystem::path& configFile) {
    std::optional<std::string> text;
    try {
        text = platform::ReadSmallFileIfExists(configFile, kLargestConfigFile);
    } catch (const std::system_error&) {
        return {};
    }
    if (!text) {
        return {};
    }
    TTextLines lines = SplitLines(*text);
    // Only the first line is used; anything after it is ignored.
    return lines.empty() ? std::string() : std::move(lines.front());
}

void WriteRememberedPath(const std::filesystem::path& configFile, std::string_view path) {
    platform::WriteFileWhole(configFile, std::string(path) + "\r\n");
}

}  // namespace zelpa
