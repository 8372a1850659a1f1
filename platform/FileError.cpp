/*
 * Turns file failures into error codes and Japanese messages for the user. TFileProblem values get
 * their own "file" category, so make_error_code lets them travel as std::error_code next to errno
 * values. TFileError carries the code together with the action and path as a std::system_error.
 * FileErrorCause maps a code to a cause, and FileErrorText puts the file, the failed action and
 * that cause together.
 */
#include "platform/FileError.h"

#include <cerrno>
#include <utility>

namespace platform {
namespace {

class TFileProblemCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "file"; }
    std::string message(int problem) const override {
        // Every value other than ChangedOnDisk reads as "not a regular file", including values the
        // enum does not name.
        return problem == static_cast<int>(TFileProblem::ChangedOnDisk)
                   ? "changed by another program since it was read"
                   : "not a regular file";
    }
};

const std::error_category& FileProblemCategory() {
    // A single static instance is used, because std::error_category instances compare by address.
    static const TFileProblemCategory category;
    return category;
}

struct TCauseRow {
    int number;
    const char* text;
};

// The causes a user meets when a file cannot be opened, read or saved.
constexpr TCauseRow kCauses[] = {
    {ENOENT, "ファイルまたはフォルダが見つかりません。"},
    {EACCES, "アクセスする権限がありません。"},
    {EPERM, "アクセスする権限がありません。"},
    {EISDIR, "ファイルではなくフォルダです。"},
    {ENOTDIR, "途中のフォルダがフォルダではありません。"},
    {EROFS, "読み取り専用の場所なので書き込めません。"},
    {ENOSPC, "ディスクがいっぱいです。"},
    {EDQUOT, "ディスクの使用量の上限を超えました。"},
    {ENAMETOOLONG, "ファイル名が長すぎます。"},
    {EIO, "ディスクの読み書きでエラーが起きました。"},
    {EEXIST, "同じ名前のファイルがすでにあります。"},
    {ELOOP, "シンボリックリンクがループしています。"},
    {EMFILE, "開いているファイルが多すぎます。"},
    {ENFILE, "開いているファイルが多すぎます。"},
    {EFBIG, "ファイルが大きすぎます。"},
    {EBUSY, "ファイルが使用中です。"},
    {ETXTBSY, "ファイルが使用中です。"},
    {ENOMEM, "メモリが足りません。"},
    {EINVAL, "この名前や場所は使えません。"},
};

}  // namespace

std::error_code make_error_code(TFileProblem problem) {
    return {static_cast<int>(problem), FileProblemCategory()};
}

// The English what() text names the action and the path, for example "cannot save a.txt";
// std::system_error adds the code's own message to it.
TFileError::TFileError(std::error_code code, TFileAction action, std::filesystem::path path)
    : std::system_error(code, (action == TFileAction::Save   ? "cannot save "
                               : action == TFileAction::Read ? "cannot read "
                                                             : "cannot open ") +
                                  path.string()),
      FAction(action),
      FPath(std::move(path)) {}

std::string FileErrorCause(std::error_code code) {
    // The enum is converted through make_error_code, so this matches only the "file" category with
    // that value, never a generic error number 1.
    if (code == TFileProblem::NotRegularFile)
        return "通常のファイルではありません（パイプや装置など）。";
    if (code == TFileProblem::ChangedOnDisk)
        return "読み込んだ後でほかのプログラムがファイルを変更しました。";
    // The table is searched only for error-number categories, taking the first matching row;
    // EACCES and EPERM share a text.
    if (code.category() == std::generic_category() || code.category() == std::system_category()) {
        for (const TCauseRow& row : kCauses) {
            if (row.number == code.value())
                return row.text;
        }
    }
    // Any other code names its number, shown in decimal.
    return "原因不明のエラーです（エラー番号 " + std::to_string(code.value()) + "）。";
}

std::string FileErrorText(TFileAction action, std::string_view shownPath, std::error_code code) {
    const char* failed = action == TFileAction::Save   ? "」に保存できません。\n"
                         : action == TFileAction::Read ? "」を読み込めません。\n"
                                                       : "」を開けません。\n";
    // The shown path is placed inside corner brackets, followed by the failed action, a line break
    // and the cause.
    return "「" + std::string(shownPath) + failed + FileErrorCause(code);
}

}  // namespace platform
