// The question text of a kind at position q (1..N) of an N-question sheet,
// built from fresh draws. Forms move no caret and type nothing.
#pragma once
#include <string>

#include "common/question_kind.h"
#include "generation/operands.h"

namespace sumwick {

std::string questionText(QuestionKind kind, int q, int questionCount, DrawContext& ctx);

}  // namespace sumwick
