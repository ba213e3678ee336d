// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/face_expressions.h"

#include <array>

#include "builtin/texts.h"
#include "script/script_text.h"

namespace {

struct Expression {
    Text word;
    int column;
};

// Searched in this order: a line naming two expressions gets the one listed first.
constexpr std::array<Expression, 12> kExpressions = {{
    {texts::kUsualFace, 0},
    {texts::kSmileFace, 0},
    {texts::kAngerFace, 0},
    {texts::kSadFace, 1},
    {texts::kShyFace, 2},
    {texts::kTroubledFace, 1},
    {texts::kSurprisedFace, 0},
    {texts::kEarnestFace, 0},
    {texts::kKissFace, 3},
    {texts::kH1Face, 2},
    {texts::kH2Face, 3},
    {texts::kH3Face, 3},
}};

}  // namespace

int ExpressionIndex(std::string_view faceLine) {
    for (const Expression& expression : kExpressions) {
        if (ContainsWord(faceLine, expression.word)) return expression.column;
    }
    return 0;
}
