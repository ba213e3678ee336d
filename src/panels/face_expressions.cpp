// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/face_expressions.h"

#include <array>

#include "script/script_text.h"

namespace {

struct Expression {
    std::string_view word;
    int column;
};

// Searched in this order: a line naming two expressions gets the one listed first.
constexpr std::array<Expression, 12> kExpressions = {{
    {"\x92\xCA\x8F\xED", 0},                  // 通常
    {"\x8F\xCE\x8A\xE7", 0},                  // 笑顔
    {"\x93\x7B\x82\xE8", 0},                  // 怒り
    {"\x94\xDF\x82\xB5\x82\xA2", 1},          // 悲しい
    {"\x82\xCD\x82\xB6\x82\xE7\x82\xA2", 2},  // はじらい
    {"\x8D\xA2\x82\xE8", 1},                  // 困り
    {"\x8B\xC1\x82\xAB", 0},                  // 驚き
    {"\x90\x5E\x8C\x95", 0},                  // 真剣
    {"\x83\x4C\x83\x58", 3},                  // キス
    {"\x82\x67\x82\x50", 2},                  // Ｈ１
    {"\x82\x67\x82\x51", 3},                  // Ｈ２
    {"\x82\x67\x82\x52", 3},                  // Ｈ３
}};

}  // namespace

int ExpressionIndex(std::string_view faceLine) {
    for (const Expression& expression : kExpressions) {
        if (ContainsWord(faceLine, expression.word)) return expression.column;
    }
    return 0;
}
