/*
 * Runs generateWorksheet end to end against fake office, controls, clock, registry and template
 * objects, then checks the resulting sheet and the recorded call log. Once the options pass
 * validation and the registry lookup finds Word, a template for the chosen count is written and
 * opened. The title, each question cell and the footer are then typed through the Selection. The
 * application and documents references are held until the next run. Office failures are absorbed
 * without any message.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/worksheet_options.h"
#include "generation/generate_worksheet.h"
#include "generation/title_footer.h"
#include "harness/fake_office.h"
#include "harness/fakes.h"
#include "wordout/word_detection.h"

namespace sumwick {
namespace {

using namespace WorksheetOptions;

struct Generate : ::testing::Test {
  // Declared first, destroyed last: the state and the word objects still hold
  // references into it when they go.
  fake::Office office;
  ProgramState state;
  fake::Controls controls;
  fake::Messages messages;
  fake::FixedClock clock;
  fake::FixedRegistry registry;
  fake::Templates templates;
  WindowWordObjects wordObjects;
  GenerationContext ctx{state, controls, messages, clock, registry, templates, office, wordObjects};

  void run() { generateWorksheet(ctx); }
  // A new office; references into the old one are given up first.
  void freshOffice() {
    wordObjects.Word程序.release();
    wordObjects.Word文档集.releaseAll();
    state.wordDocuments.reset();
    office = fake::Office{};
  }
  const fake::Document& sheet() { return office.documents.back(); }
  // Calls from the first one named `from` on.
  std::vector<std::string> callsFrom(const std::string& from, size_t n) {
    auto it = std::find(office.calls.begin(), office.calls.end(), from);
    // n is clamped to the calls left after the match. A name that is absent gives an empty list,
    // because find returns end.
    return {it, it + std::min<size_t>(n, office.calls.end() - it)};
  }
};

TEST_F(Generate, FillsEveryQuestionCellOfEachSize) {
  struct Size {
    int n, perRow, cellMoves;
    WorksheetTemplate which;
  } sizes[] = {{18, 3, 32, WorksheetTemplate::Questions18},
               {24, 4, 43, WorksheetTemplate::Questions24},
               {30, 5, 54, WorksheetTemplate::Questions30}};
  for (const Size& size : sizes) {
    freshOffice();
    controls.selectCount(size.n);
    // The clock and its sleep log are shared across sizes, so they are cleared before each run.
    clock.uptimeReads = 0;
    clock.sleeps.clear();
    run();
    ASSERT_EQ(office.documents.size(), 1u);
    EXPECT_EQ(templates.written.back(), size.which);
    EXPECT_EQ(sheet().path, templates.templatePath(size.which));
    EXPECT_EQ(sheet().paragraphs[2].text(), titleLine(QuestionKind::Addition));
    EXPECT_FLOAT_EQ(sheet().paragraphs[2].runs[0].size, 10.5f) << "title keeps its paragraph's size";
    // Table rows alternate: odd rows hold questions, and even rows are working rows left with the
    // template's text.
    for (int row = 1; row <= 12; ++row) {
      for (int col = 1; col <= size.perRow; ++col) {
        const fake::Paragraph& cell = sheet().cell(row, col);
        if (row % 2 == 0) {
          EXPECT_EQ(cell.text(), fake::kWorkingCellText) << row << "," << col;
          continue;
        }
        ASSERT_EQ(cell.runs.size(), 1u) << row << "," << col;
        EXPECT_TRUE(cell.text().ends_with(" =")) << cell.text();
        EXPECT_NE(cell.text().find(" + "), std::string::npos);
        EXPECT_FLOAT_EQ(cell.runs[0].size, 12.0f);
      }
    }
    EXPECT_EQ(sheet().last().text(), "家长签字：" + std::string(47, ' ') + "2013年3月4日");
    // Moves between question cells: perRow - 1 inside each of the 6 question rows, plus perRow + 1
    // from a row's last question over the working row into the next row. For 18 that is 6 * 2 + 5
    // * 4 = 32. The 3 extra are the moves after the last question, before the footer.
    EXPECT_EQ(office.count("MoveRight(12,1,0)"), size.cellMoves + 3);
    EXPECT_EQ(office.count("MoveRight(12,0,0)"), 1);
    EXPECT_EQ(office.count("Font.Size(12)"), size.n);
    // One TypeText for the title, one per question and one for the footer.
    EXPECT_EQ(office.count("TypeText"), size.n + 2);
    EXPECT_EQ(clock.uptimeReads, size.n) << "decimal parts drawn once per question";
    EXPECT_EQ(clock.sleeps, (std::vector<unsigned>{555, 555}));
    EXPECT_TRUE(office.visible);
  }
}

TEST_F(Generate, CallsOpenTheSheetInOrder) {
  run();
  const std::vector<std::string> expected = {
      "CreateObject(Word.Application)", "Application.Documents", "Documents.Add", "Visible(1)",
      "Documents.Parent", "Application.Selection", "MoveUp(7,1,0)", "MoveDown(4,2,0)", "TypeText",
      "MoveDown(4,1,0)", "MoveRight(12,0,0)", "Selection.Font", "Font.Size(12)", "TypeText",
      "MoveRight(12,1,0)", "Font.Size(12)", "TypeText", "MoveRight(12,1,0)", "Font.Size(12)",
      "TypeText",
      // after the row's last question: over the working row to the next question row
      "MoveRight(12,1,0)", "MoveRight(12,1,0)", "MoveRight(12,1,0)", "MoveRight(12,1,0)",
      "Font.Size(12)", "TypeText"};
  EXPECT_EQ(callsFrom("CreateObject(Word.Application)", expected.size()), expected);
  const std::vector<std::string> end = {"TypeText", "MoveRight(12,1,0)", "MoveRight(12,1,0)",
                                        "MoveRight(12,1,0)", "MoveDown(4,13,0)", "TypeText"};
  // Compares from the end backwards: the last question, three moves, the MoveDown to the footer
  // and the footer's TypeText close the log.
  EXPECT_TRUE(std::equal(end.rbegin(), end.rend(), office.calls.rbegin()));
}

TEST_F(Generate, ReferencesHeldAfterASheetAndReplacedByTheNext) {
  run();
  // After a run, the documents collection in the window objects is released while the application
  // stays held, and the documents handle moves into the program state. Selection and Font are
  // released too.
  EXPECT_FALSE(wordObjects.Word文档集.holdsAnything());
  EXPECT_TRUE(wordObjects.Word程序.application());
  EXPECT_TRUE(state.wordDocuments);
  EXPECT_EQ(office.live("Application"), 1);
  EXPECT_EQ(office.live("Documents"), 1);
  EXPECT_EQ(office.live("Selection"), 0);
  EXPECT_EQ(office.live("Font"), 0);
  const word::Documents* first = state.wordDocuments.get();

  run();
  // A second run creates a new application and replaces the held documents handle, releasing the
  // old one, so the live counts stay at one. generationStarted is set, not counted up.
  EXPECT_EQ(office.applicationsCreated, 2);
  EXPECT_EQ(office.documents.size(), 2u);
  EXPECT_NE(state.wordDocuments.get(), first);
  EXPECT_EQ(office.live("Application"), 1);
  EXPECT_EQ(office.live("Documents"), 1);
  EXPECT_EQ(state.generationStarted, 1);
}

TEST_F(Generate, WordFailuresAreSwallowed) {
  const char* ops[] = {"CreateObject", "Documents", "Parent", "Selection", "Font", "Add",
                       "Visible", "MoveUp", "MoveDown", "MoveRight", "TypeText", "Size"};
  // Each office operation is made to fail on its own. Whichever step breaks, no message is shown,
  // both sleeps still happen and the documents collection is released.
  for (const char* op : ops) {
    freshOffice();
    office.failing = {op};
    clock.sleeps.clear();
    run();
    EXPECT_TRUE(messages.shown.empty()) << op;
    EXPECT_EQ(clock.sleeps.size(), 2u) << op;
    EXPECT_FALSE(wordObjects.Word文档集.holdsAnything()) << op;
  }
  freshOffice();
  office.failAll = true;
  run();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(office.live("Application"), 0);
  EXPECT_FALSE(state.wordDocuments);
}

TEST_F(Generate, SelectionIsFetchedAgainAfterAFailedFetch) {
  office.failing = {"Selection"};
  run();
  // Every Selection operation tried to reach the Selection again.
  EXPECT_EQ(office.count("Application.Selection"), office.count("Documents.Parent"));
  EXPECT_GT(office.count("Application.Selection"), 18 * 2);
  EXPECT_EQ(office.count("TypeText"), 0);
}

TEST_F(Generate, MissingWordShowsItsMessage) {
  const std::pair<std::string, bool> cases[] = {
      {"C:\\Program Files\\Microsoft Office\\Office14\\WINWORD.EXE", true},
      {"/usr/lib/libreoffice/program/soffice", true},
      {"", false},
      {"C:\\PROGRAM FILES\\MICROSOFT OFFICE\\WINWORD.EXE", false},
      {"\x81" "ffice", false},   // 81 66 is one character: no match from its trail byte
      {"\x81" "fffice", true},
  };
  // The lookup is case-sensitive (the upper-case path fails) and steps over double-byte
  // characters, so a lead byte can swallow the first letter of a match.
  for (const auto& [value, found] : cases) {
    freshOffice();
    messages.shown.clear();
    state.generationStarted = 0;
    registry.value = value;
    run();
    EXPECT_EQ(registry.lastKey, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Winword.exe");
    EXPECT_EQ(registry.lastValue, "Path");
    // The registry value is copied into the scratch box, and generationStarted is set even when
    // the lookup fails.
    EXPECT_EQ(controls.text(scratchBox), value);
    EXPECT_EQ(state.generationStarted, 1);
    if (found) {
      EXPECT_TRUE(messages.shown.empty()) << value;
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u) << value;
    EXPECT_EQ(messages.shown[0].first, "电 脑 没 有 安 装 WORD 软 件.");
    // 8 two-byte characters, 8 blanks, 'WORD' and the full stop: 16 + 8 + 4 + 1 = 29 bytes.
    EXPECT_EQ(messages.shown[0].first.size(), 29u);
    EXPECT_EQ(messages.shown[0].second, "无法打开表格：");
    // A missing install stops before any office call.
    EXPECT_TRUE(office.calls.empty());
  }
}

TEST_F(Generate, RefusedOptionsTouchNothing) {
  controls.selectKind(QuestionKind::Fraction);
  controls.setDecimals(true, "2");
  // Fraction with decimals fails validation, so nothing after it runs: no start flag, no template
  // and no scratch-box copy.
  run();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(state.generationStarted, 0);
  EXPECT_TRUE(office.calls.empty());
  EXPECT_TRUE(templates.written.empty());
  EXPECT_EQ(controls.text(scratchBox), "");
}

TEST_F(Generate, TwentyFourQuestionTemplateDependsOnTheDecompositionBox) {
  controls.selectCount(24);
  run();
  EXPECT_EQ(templates.written.back(), WorksheetTemplate::Questions24);
  controls.check(kindBoxName(QuestionKind::Decomposition));  // with 选择框1 still checked
  run();
  // The decomposition box switches the 24-question template, while the title still follows the
  // addition box.
  EXPECT_EQ(templates.written.back(), WorksheetTemplate::Decomposition24);
  EXPECT_EQ(sheet().paragraphs[2].text(), titleLine(QuestionKind::Addition));
  controls.selectCount(18);
  run();
  EXPECT_EQ(templates.written.back(), WorksheetTemplate::Questions18);
}

TEST_F(Generate, NoCountButtonStillFinishesTheSheet) {
  controls.selectCount(0);
  // With no count button chosen, no template is written or opened, yet the run still reaches its
  // two sleeps.
  run();
  EXPECT_TRUE(templates.written.empty());
  EXPECT_EQ(office.count("Documents.Add"), 0);
  // Word offers no selection without a document: the moves are tried, to no effect.
  EXPECT_EQ(office.count("Application.Selection"), 5);
  EXPECT_EQ(clock.sleeps.size(), 2u);
}

TEST_F(Generate, DecompositionBoxOnAnEighteenSheetTypesOnlyTheFooter) {
  controls.selectKind(QuestionKind::Decomposition);
  run();
  EXPECT_EQ(templates.written.back(), WorksheetTemplate::Questions18);
  // Only the footer is typed. Every question cell is still reached, sized and given decimal draws,
  // but no title or question text goes in.
  EXPECT_EQ(office.count("TypeText"), 1);
  EXPECT_EQ(office.count("Font.Size(12)"), 18);
  EXPECT_EQ(clock.uptimeReads, 18);
  EXPECT_EQ(office.count("MoveRight(12,1,0)"), 32 + 3);
  EXPECT_TRUE(sheet().last().text().starts_with("家长签字："));
}

TEST_F(Generate, SameSeedRepeatsAQuestion) {
  // The generator is seeded from the clock before every question: a clock
  // that does not move gives the same question in every cell.
  controls.setDecimals(true, "2");
  run();
  const std::string first = sheet().cell(1, 1).text();
  EXPECT_NE(first.find('.'), std::string::npos);
  EXPECT_EQ(sheet().cell(11, 3).text(), first);
  // documents[0] comes from the first run, and ticks 1, 2 and 3 produce documents 1 to 3;
  // different seeds give different first cells.
  for (auto t : {1u, 2u, 3u}) {
    clock.ticks = t;
    run();
  }
  EXPECT_NE(office.documents[1].cell(1, 1).text(), office.documents[2].cell(1, 1).text());
}

}  // namespace
}  // namespace sumwick
