#include "generation/chained_forms.h"

#include <vector>

namespace sumwick {
namespace {

constexpr const char* kPlus = " + ";
constexpr const char* kMinus = " - ";
constexpr const char* kEnding = " =";

// The suffix texts are emptied first so that an earlier question's decimal
// parts never show; they are still joined in where the two-operand forms
// carry theirs.
void emptySuffixes(ProgramState& state) {
  state.decimalSuffixFirst = "";
  state.decimalSuffixSecond = "";
}

// terms[0] op[0] terms[1] op[1] ... terms[n-1] =
std::string joinChain(const ProgramState& state, const std::vector<std::string>& terms,
                      const std::vector<const char*>& ops) {
  std::string text;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    text += terms[i];
    if (i + 1 < terms.size()) {
      text += state.decimalSuffixFirst;
      text += ops[i];
    } else {
      text += state.decimalSuffixSecond;
    }
  }
  return text + kEnding;
}

std::string termSum(int termCount, DrawContext& ctx) {
  emptySuffixes(ctx.state);
  std::vector<std::string> terms;
  for (int i = 0; i < termCount; ++i) terms.push_back(drawOperand(ctx));
  return joinChain(ctx.state, terms, std::vector<const char*>(termCount - 1, kPlus));
}

bool hasFourTerms(int questionCount) { return questionCount == 30; }

}  // namespace

std::string FiveTermSumForm(DrawContext& ctx) { return termSum(5, ctx); }

std::string FourTermSumForm(DrawContext& ctx) { return termSum(4, ctx); }

std::string chainedAdditionQuestion(int questionCount, DrawContext& ctx) {
  return hasFourTerms(questionCount) ? FourTermSumForm(ctx) : FiveTermSumForm(ctx);
}

ChainPattern chainPatternAt(int q, int questionCount) {
  const bool four = hasFourTerms(questionCount);
  if (q <= 7) return four ? ChainPattern::ChainPatternA4 : ChainPattern::ChainPatternA;
  if (q <= 14) return four ? ChainPattern::ChainPatternB4 : ChainPattern::ChainPatternB;
  return four ? ChainPattern::ChainPatternC4 : ChainPattern::ChainPatternC;
}

std::string chainedAddSubQuestion(int q, int questionCount, DrawContext& ctx) {
  emptySuffixes(ctx.state);
  // The pair is drawn before everything else, then c, d and e in that order,
  // whatever the pattern.
  const OrderedPair pair = drawOrderedPair(ctx);
  const std::string larger = pair.larger;
  const std::string halfS = halfDown(pair.smaller);
  const std::string c = drawOperand(ctx);
  const std::string d = drawOperand(ctx);
  const bool four = hasFourTerms(questionCount);
  // e itself is never written, only its half.
  const std::string halfE = four ? std::string() : halfDown(drawOperandValue(ctx));

  switch (chainPatternAt(q, questionCount)) {
    case ChainPattern::ChainPatternA:
      return joinChain(ctx.state, {larger, c, halfS, d, halfE}, {kPlus, kMinus, kPlus, kMinus});
    case ChainPattern::ChainPatternB:
      return joinChain(ctx.state, {larger, c, d, halfS, halfE}, {kPlus, kPlus, kMinus, kMinus});
    case ChainPattern::ChainPatternC:
      return joinChain(ctx.state, {larger, c, halfS, d, halfE}, {kPlus, kMinus, kPlus, kPlus});
    case ChainPattern::ChainPatternA4:
    case ChainPattern::ChainPatternC4:
      return joinChain(ctx.state, {larger, c, halfS, d}, {kPlus, kMinus, kPlus});
    case ChainPattern::ChainPatternB4:
      return joinChain(ctx.state, {larger, c, d, halfS}, {kPlus, kPlus, kMinus});
  }
  return {};
}

}  // namespace sumwick
