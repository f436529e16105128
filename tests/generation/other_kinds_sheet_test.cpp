// Whole sheets of the chained, fraction, reverse and decomposition kinds,
// generated against the fake office.
#include <gtest/gtest.h>

#include <regex>
#include <vector>
#include <string>

#include "common/question_kind.h"
#include "generation/generate_worksheet.h"
#include "harness/fake_office.h"
#include "harness/fakes.h"

namespace sumwick {
namespace {

// Moves on a little at every read, so the questions of a sheet differ.
class SteppingClock : public fake::FixedClock {
 public:
  uint32_t uptimeTicks() override {
    ++reads;
    return ticks += 17;
  }
  int reads = 0;
};

struct Sheet {
  explicit Sheet(fake::Controls& c) : controls(c) {}

  void generate() { generateWorksheet(ctx); }
  const fake::Document& document() const { return office.documents.back(); }
  // The question cell of position q: question rows are the odd table rows.
  std::string question(int q) const {
    const int perRow = document().questionsPerRow;
    return document().cell(2 * ((q - 1) / perRow) + 1, (q - 1) % perRow + 1).text();
  }

  // Declared first, destroyed last: the state still holds references into it.
  fake::Office office;
  ProgramState state;
  fake::Controls& controls;
  fake::Messages messages;
  SteppingClock clock;
  fake::FixedRegistry registry;
  fake::Templates templates;
  WindowWordObjects wordObjects;
  GenerationContext ctx{state, controls, messages, clock, registry, templates, office, wordObjects};
};

const std::string kTerm = "\\d+";

std::string chainedAddSubShape(int q, int count) {
  const char* a = "^N \\+ N - N \\+ N - N =$";
  const char* b = "^N \\+ N \\+ N - N - N =$";
  const char* c = "^N \\+ N - N \\+ N \\+ N =$";
  const char* a4 = "^N \\+ N - N \\+ N =$";
  const char* b4 = "^N \\+ N \\+ N - N =$";
  if (count == 30) return q >= 8 && q <= 14 ? b4 : a4;
  return q <= 7 ? a : q <= 14 ? b : c;
}

std::string shapeOf(QuestionKind kind, int q, int count) {
  switch (kind) {
    case QuestionKind::ChainedAddition:
      return count == 30 ? "^N \\+ N \\+ N \\+ N =$" : "^N \\+ N \\+ N \\+ N \\+ N =$";
    case QuestionKind::ChainedAddSub: return chainedAddSubShape(q, count);
    case QuestionKind::Fraction: return "^N / N =$";
    case QuestionKind::ReverseAddition: return "^N \\+ \\(     \\) = N$";
    case QuestionKind::ReverseSubtraction: return "^N - \\(     \\) = N$";
    case QuestionKind::Decomposition: return q == 1 ? "^ {8}N$" : "^ {9}N$";
    default: return "";
  }
}

std::regex shapeRegex(QuestionKind kind, int q, int count) {
  std::string shape = shapeOf(kind, q, count), out;
  for (char ch : shape) out += ch == 'N' ? kTerm : std::string(1, ch);
  return std::regex(out);
}

TEST(OtherKindsSheet, EveryCellHoldsOneQuestionOfItsForm) {
  struct Case {
    QuestionKind kind;
    int count;
  };
  std::vector<Case> cases;
  for (QuestionKind kind : {QuestionKind::ChainedAddition, QuestionKind::ChainedAddSub, QuestionKind::Fraction,
                            QuestionKind::ReverseAddition, QuestionKind::ReverseSubtraction})
    for (int count : {18, 24, 30}) cases.push_back({kind, count});
  cases.push_back({QuestionKind::Decomposition, 24});

  for (const Case& c : cases) {
    SCOPED_TRACE(kindBoxName(c.kind) + " x" + std::to_string(c.count));
    fake::Controls controls;
    controls.selectKind(c.kind);
    controls.selectCount(c.count);
    Sheet sheet(controls);
    sheet.generate();

    ASSERT_TRUE(sheet.messages.shown.empty());
    ASSERT_EQ(sheet.office.documents.size(), 1u);
    // Title, one text per question, footer.
    EXPECT_EQ(sheet.office.count("TypeText"), c.count + 2);
    for (int q = 1; q <= c.count; ++q)
      EXPECT_TRUE(std::regex_match(sheet.question(q), shapeRegex(c.kind, q, c.count)))
          << "q" << q << ": [" << sheet.question(q) << "]";
    // Chained questions leave both suffix texts empty behind them.
    if (c.kind == QuestionKind::ChainedAddition || c.kind == QuestionKind::ChainedAddSub) {
      EXPECT_EQ(sheet.state.decimalSuffixFirst, "");
      EXPECT_EQ(sheet.state.decimalSuffixSecond, "");
    }
  }
}

// 选择框13 unchecked while the walk is at odd positions (the box is read
// afresh at each one): nothing is typed there, yet every move, font size and
// decimal draw still happens.
class DecompositionAtEvenPositions : public fake::Controls {
 public:
  explicit DecompositionAtEvenPositions(const fake::Office& office) : office_(office) {}
  bool isChecked(std::string_view name) const override {
    // Each question is preceded by one font size call: their count is q.
    const int q = office_.count("Font.Size(12)");
    if (name == kindBoxName(QuestionKind::Decomposition) && q % 2 == 1) return false;
    return fake::Controls::isChecked(name);
  }

 private:
  const fake::Office& office_;
};

TEST(OtherKindsSheet, DecompositionUncheckedTypesNothingButTheWalkGoesOn) {
  fake::Office office;
  DecompositionAtEvenPositions controls(office);
  controls.selectKind(QuestionKind::Decomposition);
  controls.selectCount(24);
  controls.setRange("5", "5");
  ProgramState state;
  fake::Messages messages;
  SteppingClock clock;
  fake::FixedRegistry registry;
  fake::Templates templates;
  WindowWordObjects wordObjects;
  GenerationContext ctx{state, controls, messages, clock, registry, templates, office, wordObjects};
  generateWorksheet(ctx);

  ASSERT_EQ(templates.written.size(), 1u);
  EXPECT_EQ(templates.written[0], WorksheetTemplate::Decomposition24);
  ASSERT_EQ(office.documents.size(), 1u);
  const fake::Document& doc = office.documents.back();
  for (int q = 1; q <= 24; ++q) {
    const std::string text = doc.cell(2 * ((q - 1) / 4) + 1, (q - 1) % 4 + 1).text();
    EXPECT_EQ(text, q % 2 == 1 ? "" : "         5") << "q" << q;
  }
  EXPECT_EQ(office.count("TypeText"), 1 + 12 + 1);
  EXPECT_EQ(office.count("MoveRight(12,1,0)"), 43 + 3);
  EXPECT_EQ(office.count("Font.Size(12)"), 24);
  EXPECT_EQ(clock.reads, 24) << "decimal parts drawn before every question";
}

}  // namespace
}  // namespace sumwick
