// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/player_file_messages.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/text/cp932.h"

namespace {

// The folder and the reason of a write that failed reach the player, in their words.
TEST(PlayerFileMessages, ARefusedFolderIsNamedWithItsReason) {
    const struct {
        int errorNumber;
        const char* reason;
    } cases[] = {
        {ENOSPC, "空き容量が足りません"},
        {EDQUOT, "空き容量が足りません"},
        {EROFS, "読み取り専用です"},
        {EACCES, "アクセスが許可されていません"},
        {EPERM, "アクセスが許可されていません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string text = platform::cp932ToUtf8(
            UnsavedPlayerFilesMessage({{"/home/player/.korva", c.errorNumber}}));
        EXPECT_EQ(text.find(std::string("/home/player/.korva（") + c.reason + "）\n"), 0u) << text;
    }
}

}  // namespace
