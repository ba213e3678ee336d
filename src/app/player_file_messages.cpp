// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/player_file_messages.h"

#include <cerrno>
#include <cstring>

#include "platform/text/cp932.h"

namespace {

// UTF-8: what went wrong, as a player reads it.
std::string Reason(int errorNumber) {
    // The texts are fragments without a full stop, since the callers set them in brackets inside
    // their own sentences. EINVAL and EAGAIN have a narrower meaning here than in general: a line
    // break in the name, and a file rewritten while it was read.
    switch (errorNumber) {
        case 0:
            return "通常のファイルではありません";
        case ENOENT:
        case ENOTDIR:
            return "ファイルがありません";
        case EACCES:
        case EPERM:
            return "アクセスが許可されていません";
        case EROFS:
            return "読み取り専用です";
        case ENOSPC:
        case EDQUOT:
            return "空き容量が足りません";
        case EISDIR:
            return "フォルダーです";
        case EFBIG:
            return "大きすぎます";
        case EINVAL:
            return "名前に改行が含まれています";
        case EAGAIN:
            return "読み込む間に書き換えられました";
        case EIO:
            return "読み書きのエラーです";
        default:
            return std::string("システムのエラーです: ") + std::strerror(errorNumber);
    }
}

}  // namespace

// Put together in UTF-8 and converted once as a whole, so Reason's result must not be converted
// beforehand.
std::string UnreadablePlayerFileMessage(const std::filesystem::path& file, int errorNumber) {
    return platform::utf8ToCp932(file.string() + "\nを読み込めません（" + Reason(errorNumber) +
                                 "）。\nこのファイルは書き換えずに、初期設定で続けます。");
}

// One line per folder, followed by the sentence they share. The list must not be empty, or that
// sentence would start without its object.
std::string UnsavedPlayerFilesMessage(const std::vector<RefusedFolder>& folders) {
    std::string text;
    for (const RefusedFolder& refused : folders)
        text += refused.folder.string() + "（" + Reason(refused.errorNumber) + "）\n";
    return platform::utf8ToCp932(
        text +
        "にプレイヤーのファイルを保存できませんでした。\nそこにあるファイルは元のままです。");
}

std::string SavedGameUnreadableMessage(const std::filesystem::path& file, int errorNumber) {
    // A missing file gets a sentence of its own, so Reason is asked only about other failures.
    if (errorNumber == ENOENT || errorNumber == ENOTDIR)
        return platform::utf8ToCp932(file.string() + "\nファイルが見つかりません。");
    return platform::utf8ToCp932(file.string() + "\nを開けません（" + Reason(errorNumber) + "）。");
}

std::string UnusableLastFileMessage() {
    return platform::utf8ToCp932(
        "コマンドラインのセーブデータは、名前に改行が含まれているため開けません。");
}
