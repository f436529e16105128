// Which two-operand form each position of a mixed sheet takes. The schedule
// depends on the kind, the sheet size and the position alone.
#pragma once
#include "common/question_kind.h"
#include "generation/two_operand_forms.h"

namespace sumwick {

// kind: AddSubMixed, MulDivMixed or FourOpMixed; q from 1 to questionCount.
QuestionForm mixedFormAt(QuestionKind kind, int questionCount, int q);

}  // namespace sumwick
