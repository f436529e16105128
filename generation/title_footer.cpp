#include "generation/title_footer.h"

namespace sumwick {

std::string titleLine(QuestionKind kind) {
  // The decomposition sheet's line has one blank fewer before the name.
  const std::size_t gap = kind == QuestionKind::Decomposition ? 30 : 31;
  std::string line = "  ";
  line += kindCaption(kind);
  line += "运算题";
  line += std::string(gap, ' ');
  line += "姓名：";
  line += std::string(16, ' ');
  line += "评分：";
  return line;
}

std::string parentSignatureFooter(const LocalDateTime& now) {
  return "家长签字：" + std::string(47, ' ') + dateText(now);
}

}  // namespace sumwick
