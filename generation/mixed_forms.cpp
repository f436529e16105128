#include "generation/mixed_forms.h"

namespace sumwick {
namespace {

using F = QuestionForm;

// Runs of positions on the 30-question add/sub sheet; the last position of
// each run and its form.
struct Run {
  int last;
  QuestionForm form;
};
constexpr Run kAddSub30[] = {{9, F::SumForm},         {10, F::DifferenceForm},
                             {13, F::SumForm},        {16, F::DifferenceForm},
                             {18, F::SumForm},        {19, F::DifferenceForm},
                             {21, F::SumForm},        {30, F::DifferenceForm}};

}  // namespace

QuestionForm mixedFormAt(QuestionKind kind, int questionCount, int q) {
  switch (kind) {
    case QuestionKind::AddSubMixed:
      if (questionCount == 30) {
        for (const Run& run : kAddSub30)
          if (q <= run.last) return run.form;
        return F::DifferenceForm;
      }
      return q <= 9 ? F::SumForm : F::DifferenceForm;
    case QuestionKind::MulDivMixed:
      return q <= 9 ? F::ProductForm : F::QuotientForm;
    default:  // FourOpMixed: the same runs of five on every sheet size
      if (q <= 5) return F::SumForm;
      if (q <= 10) return F::DifferenceForm;
      if (q <= 15) return F::ProductForm;
      return F::QuotientForm;
  }
}

}  // namespace sumwick
