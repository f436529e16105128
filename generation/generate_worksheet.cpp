/*
 * Runs the generate command: option checks, Word detection and start, then a SheetWriter that
 * opens the template, types the title, enters the table, types one question per cell and types the
 * footer. The writer keeps no option values; each question reads the kind boxes again through
 * firstCheckedKind and the range boxes through its DrawContext. prepareQuestion must run before
 * every question, because it sets the font and reseeds the generator and redraws the decimal
 * suffixes the forms read.
 */
#include "generation/generate_worksheet.h"

#include <optional>

#include "common/question_kind.h"
#include "common/texts.h"
#include "common/worksheet_options.h"
#include "generation/question_text.h"
#include "generation/title_footer.h"
#include "generation/validate_options.h"
#include "wordout/word_detection.h"

namespace sumwick {
namespace {

struct SheetSize {
  int questionCount;    // N
  int questionsPerRow;  // P
};

std::optional<SheetSize> chosenSheetSize(const OptionControls& c) {
  if (c.isChecked(WorksheetOptions::count18)) return SheetSize{18, 3};
  if (c.isChecked(WorksheetOptions::count24)) return SheetSize{24, 4};
  if (c.isChecked(WorksheetOptions::count30)) return SheetSize{30, 5};
  return std::nullopt;
}

WorksheetTemplate templateFor(const OptionControls& c, const SheetSize& size) {
  switch (size.questionCount) {
    case 18: return WorksheetTemplate::Questions18;
    case 30: return WorksheetTemplate::Questions30;
    default:
      return c.isChecked(kindBoxName(QuestionKind::Decomposition)) ? WorksheetTemplate::Decomposition24
                                                                  : WorksheetTemplate::Questions24;
  }
}

class SheetWriter {
 public:
  // draw_ keeps references to the context's controls and program state, so every draw sees the
  // boxes and the generator as they are at that moment.
  explicit SheetWriter(GenerationContext& ctx)
      : ctx_(ctx), selection_(ctx.wordObjects.Word文档集), draw_{ctx.controls, ctx.state} {}

  void openSheet(const SheetSize& size) {
    const WorksheetTemplate which = templateFor(ctx_.controls, size);
    ctx_.templates.writeTemplate(which);
    if (ctx_.state.wordDocuments) {
      // A failed add is swallowed, so the steps after it still run.
      try {
        ctx_.state.wordDocuments->add(gbkToUtf16(ctx_.templates.templatePath(which)));
      } catch (const word::AutomationError&) {
      }
    }
    ctx_.wordObjects.Word程序.setVisible(true);
    selection_.moveUp(word::wdScreen, 1, 0);
    selection_.moveDown(word::wdParagraph, 2, 0);
  }

  void typeTitle(const SheetSize& size) {
    if (auto kind = firstCheckedKind(ctx_.controls, size.questionCount)) selection_.typeText(titleLine(*kind));
  }

  void enterTable() {
    selection_.moveDown(word::wdParagraph, 1, 0);
    selection_.moveRight(word::wdCell, 0, 0);
    prepareQuestion();
  }

  void typeQuestions(const SheetSize& size) {
    const int n = size.questionCount;
    for (int q = 1; q <= n; ++q) {
      if (auto kind = firstCheckedKind(ctx_.controls, n)) selection_.typeText(questionText(*kind, q, n, draw_));
      if (q == n) break;
      // At a row end: over the working row under it to the next question row.
      const int moves = q % size.questionsPerRow == 0 ? size.questionsPerRow + 1 : 1;
      // With three questions per row, question 3 takes four cell moves and question 1 takes one.
      for (int i = 0; i < moves; ++i) selection_.moveRight(word::wdCell, 1, 0);
      prepareQuestion();
    }
  }

  void finishSheet() {
    for (int i = 0; i < 3; ++i) selection_.moveRight(word::wdCell, 1, 0);
    selection_.moveDown(word::wdParagraph, 13, 0);
    selection_.typeText(parentSignatureFooter(ctx_.clock.localNow()));
    ctx_.clock.sleepMs(555);
    selection_.releaseAll();
    ctx_.clock.sleepMs(555);
  }

 private:
  // Before every question: 12 point for what is typed next, fresh decimals.
  void prepareQuestion() {
    selection_.setFontSize(12);
    drawDecimalSuffixes(ctx_.state, ctx_.controls, ctx_.clock);
  }

  GenerationContext& ctx_;
  WordDocumentsObject& selection_;
  DrawContext draw_;
};

}  // namespace

std::optional<QuestionKind> firstCheckedKind(const OptionControls& c, int questionCount) {
  // Decomposition is last in kAllQuestionKinds, so reading one box fewer leaves out just its box.
  const int boxes = questionCount == 24 ? kQuestionKindCount : kQuestionKindCount - 1;
  for (int i = 0; i < boxes; ++i)
    if (c.isChecked(kindBoxName(kAllQuestionKinds[i]))) return kAllQuestionKinds[i];
  return std::nullopt;
}

void generateWorksheet(GenerationContext& ctx) {
  if (!validateOptions(ctx.controls, ctx.messages)) return;
  // Set before Word detection, so it stays 1 even when detection or a later step ends the command.
  ctx.state.generationStarted = 1;
  if (!detectWord(ctx.registry, ctx.controls, ctx.messages)) return;
  startWord(ctx.automation, ctx.wordObjects, ctx.state.wordDocuments);

  SheetWriter sheet(ctx);
  if (auto size = chosenSheetSize(ctx.controls)) {
    sheet.openSheet(*size);
    sheet.typeTitle(*size);
    sheet.enterTable();
    sheet.typeQuestions(*size);
  }
  // Runs even when no question count is chosen, so the footer is typed although no template was
  // opened.
  sheet.finishSheet();
}

}  // namespace sumwick
