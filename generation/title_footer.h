// The sheet's title line (kind, blanks for the pupil's name and score) and
// the footer with the parent's signature line and today's date.
#pragma once
#include <string>

#include "common/date_time.h"
#include "common/question_kind.h"

namespace sumwick {

std::string titleLine(QuestionKind kind);
std::string parentSignatureFooter(const LocalDateTime& now);

}  // namespace sumwick
