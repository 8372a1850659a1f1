/*
 * Checks that file errors become Japanese messages, and that reading and saving throw a TFileError
 * carrying the real cause. FileErrorCause maps an error code, whether a system errno or a
 * TFileProblem, to one sentence. FileErrorText puts the quoted path and a phrase for the failed
 * action before that sentence, separated by a newline. The fixture tests then trigger real
 * failures on disk and compare the thrown code, action and path.
 */
#include "platform/FileError.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>

#include "platform/SafeFile.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace platform {
namespace {

// Builds errno values in the portable generic category, which is what the expected codes in these
// tests are compared against.
std::error_code Errno(int number) {
    return {number, std::generic_category()};
}

// The same ENOSPC in the system category must give the same text as in the generic category. A
// number with no text of its own falls back to a sentence that includes the number.
TEST(FileErrorTest, EveryCauseIsSaidInJapanese) {
    const struct {
        std::error_code code;
        const char* text;
    } cases[] = {
        {Errno(ENOENT), "ファイルまたはフォルダが見つかりません。"},
        {Errno(EACCES), "アクセスする権限がありません。"},
        {Errno(EISDIR), "ファイルではなくフォルダです。"},
        {Errno(EROFS), "読み取り専用の場所なので書き込めません。"},
        {Errno(ENOSPC), "ディスクがいっぱいです。"},
        {Errno(ENAMETOOLONG), "ファイル名が長すぎます。"},
        {make_error_code(TFileProblem::NotRegularFile),
         "通常のファイルではありません（パイプや装置など）。"},
        {std::error_code(ENOSPC, std::system_category()), "ディスクがいっぱいです。"},
        // A number without words of its own still says no English.
        {Errno(EXFULL), "原因不明のエラーです（エラー番号 54）。"},
    };
    // On failure, the code's own library message is streamed, so the output shows which errno the
    // case was.
    for (const auto& c : cases)
        EXPECT_EQ(FileErrorCause(c.code), c.text) << c.code.message();
}

TEST(FileErrorTest, TheMessageNamesTheFileAndWhatFailed) {
    EXPECT_EQ(FileErrorText(TFileAction::Save, "/home/a/単語.ktg", Errno(ENOSPC)),
              "「/home/a/単語.ktg」に保存できません。\nディスクがいっぱいです。");
    EXPECT_EQ(FileErrorText(TFileAction::Open, "x.ktg", Errno(EACCES)),
              "「x.ktg」を開けません。\nアクセスする権限がありません。");
    EXPECT_EQ(FileErrorText(TFileAction::Read, "x.ktg", Errno(EIO)),
              "「x.ktg」を読み込めません。\nディスクの読み書きでエラーが起きました。");
}

// What reading and saving throw where they fail: the action, the file and the true cause.
class FileFailureTest : public ::testing::Test {
  protected:
    TTempFolder folder;

    // The error `operation` throws, or an empty code when it throws none.
    static TFileError Caught(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const TFileError& error) {
            return error;
        }
        // If nothing is thrown, an empty code is returned, so every expectation on the code or
        // path fails visibly instead of the loop stopping.
        return TFileError({}, TFileAction::Open, {});
    }
};

TEST_F(FileFailureTest, ReadsAndSavesReportTheTrueCause) {
    std::filesystem::create_directory(folder / "sub");
    // A named pipe is not a regular file, so reading it must report NotRegularFile rather than a
    // generic errno.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    // Three hundred characters is more than a single name may have on common filesystems, so
    // saving fails with ENAMETOOLONG.
    const std::filesystem::path longName = folder / std::string(300, 'a');
    const struct {
        const char* what;
        std::function<void()> operation;
        TFileAction action;
        std::error_code code;
    } cases[] = {
        {"missing", [&] { ReadFileWhole(folder / "missing"); }, TFileAction::Open, Errno(ENOENT)},
        {"folder read", [&] { ReadFileWhole(folder / "sub"); }, TFileAction::Open, Errno(EISDIR)},
        {"pipe", [&] { ReadFileWhole(folder / "pipe"); }, TFileAction::Open,
         make_error_code(TFileProblem::NotRegularFile)},
        {"long name", [&] { WriteFileWhole(longName, "x"); }, TFileAction::Save,
         Errno(ENAMETOOLONG)},
        {"missing folder", [&] { WriteFileWhole(folder / "no" / "x", "x"); }, TFileAction::Save,
         Errno(ENOENT)},
    };
    for (const auto& c : cases) {
        const TFileError error = Caught(c.operation);
        EXPECT_EQ(error.code(), c.code) << c.what;
        EXPECT_EQ(error.Action(), c.action) << c.what;
        EXPECT_FALSE(error.Path().empty()) << c.what;
    }
}

TEST_F(FileFailureTest, PermissionIsDeniedForReadingAndWriting) {
    const std::filesystem::path file = folder / "locked.ktg";
    std::ofstream(file) << "x";
    // The file gets no permissions while its folder gets all of them, so only the file's own bits
    // can deny access.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    // Root ignores permission bits, so the checks run as an unprivileged user. Each failed check
    // adds its own bit: 1 for reading, 2 for saving and 4 for the wrong action. For example, a
    // result of 6 means only the read was reported correctly.
    const int result = AsAnUnprivilegedUser([&] {
        const TFileError read = Caught([&] { ReadFileWhole(file); });
        const TFileError save = Caught([&] { WriteFileWhole(file, "y"); });
        return (read.code() == Errno(EACCES) ? 0 : 1) + (save.code() == Errno(EACCES) ? 0 : 2) +
               (save.Action() == TFileAction::Save ? 0 : 4);
    });
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace platform
