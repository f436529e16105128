// Whole sheets through the generate command on the real office: every kind
// at every size it allows, on one page, saved and read back from the saved
// file. What the
// office should hold is what the same command types into the fake office
// with the same clock, so every text is checked byte for byte.
#include <gtest/gtest.h>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <osl/file.hxx>

#include "common/texts.h"
#include "generation/generate_worksheet.h"
#include "harness/fake_office.h"
#include "harness/fakes.h"
#include "test_office.h"
#include "wordout/template_files.h"
#include "wordout/uno/office_registry.h"

namespace sumwick::testing {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

// Uptime that moves on at every reading, so the questions of a sheet differ.
class TickingClock : public fake::FixedClock {
 public:
  uint32_t uptimeTicks() override {
    ++uptimeReads;
    if (onRead) onRead(uptimeReads);
    return ticks += 7;
  }
  std::function<void(int)> onRead;
};

struct Sheet {
  QuestionKind kind;
  int count;
};

std::string kindName(QuestionKind kind) {
  static const char* const names[] = {
      "Addition",    "Subtraction",     "Multiplication",   "Division",      "AddSubMixed",
      "MulDivMixed", "FourOpMixed",     "ChainedAddition",  "ChainedAddSub", "Fraction",
      "ReverseAddition", "ReverseSubtraction", "Decomposition"};
  return names[static_cast<int>(kind)];
}

WorksheetTemplate templateOf(const Sheet& s) {
  if (s.count == 18) return WorksheetTemplate::Questions18;
  if (s.count == 30) return WorksheetTemplate::Questions30;
  return s.kind == QuestionKind::Decomposition ? WorksheetTemplate::Decomposition24
                                               : WorksheetTemplate::Questions24;
}

std::string cellName(int row, int col) { return std::string(1, char('A' + col - 1)) + std::to_string(row); }

// One run of the command with its own controls, state and window objects.
struct Command {
  Command(const Sheet& s, word::AutomationServer& server, Registry& registry, TemplateStore& templates)
      : context{state, controls, messages, clock, registry, templates, server, objects} {
    controls.selectKind(s.kind);
    controls.selectCount(s.count);
  }
  fake::Controls controls;
  fake::Messages messages;
  TickingClock clock;
  ProgramState state;
  WindowWordObjects objects;
  GenerationContext context;
};

// What the command types, taken from the fake office.
struct Expected {
  std::string title, footer;
  std::vector<std::string> questions;  // reading order, UTF-8
};

Expected expectedSheet(const Sheet& s) {
  fake::Office office;
  fake::FixedRegistry registry;
  fake::Templates templates;
  Command command(s, office, registry, templates);
  generateWorksheet(command.context);
  const fake::Document& d = office.documents.at(0);
  Expected e{gbkToUtf8(d.paragraphs.at(2).text()), gbkToUtf8(d.last().text()), {}};
  int perRow = s.count / 6;
  for (int row = 1; row <= 11; row += 2)
    for (int col = 1; col <= perRow; ++col) e.questions.push_back(gbkToUtf8(d.cell(row, col).text()));
  return e;
}

template <class T>
T property(const Reference<css::uno::XInterface>& object, const char* name) {
  T value{};
  Reference<css::beans::XPropertySet>(object, UNO_QUERY_THROW)->getPropertyValue(ou(name)) >>= value;
  return value;
}

// The character formatting a text shows, apart from its size.
std::string looks(const Reference<css::uno::XInterface>& range) {
  return utf8(property<::rtl::OUString>(range, "CharFontName")) + "|" +
         utf8(property<::rtl::OUString>(range, "CharFontNameAsian")) + "|" +
         std::to_string(property<float>(range, "CharWeight"));
}

// The looks of every text portion in a cell.
std::vector<std::string> portionLooks(const Reference<css::text::XText>& text) {
  std::vector<std::string> out;
  auto paragraphs = Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
  while (paragraphs->hasMoreElements()) {
    auto portions = Reference<css::container::XEnumerationAccess>(paragraphs->nextElement(), UNO_QUERY_THROW)
                        ->createEnumeration();
    while (portions->hasMoreElements()) {
      Reference<css::text::XTextRange> portion(portions->nextElement(), UNO_QUERY_THROW);
      if (!portion->getString().isEmpty()) out.push_back(looks(portion));
    }
  }
  return out;
}

Reference<css::uno::XInterface> bodyParagraphOf(const Reference<css::text::XText>& text) {
  return Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration()->nextElement().get<Reference<css::uno::XInterface>>();
}

// Pages of the sheet as its view lays it out.
sal_Int32 pageCount(const Reference<css::frame::XModel>& document) {
  return property<sal_Int32>(document->getCurrentController(), "PageCount");
}

std::string fileUrl(const std::string& path) {
  ::rtl::OUString url;
  osl::FileBase::getFileURLFromSystemPath(ou(path), url);
  return utf8(url);
}

class SheetTest : public ::testing::TestWithParam<Sheet> {
 protected:
  static void SetUpTestSuite() {
    server_ = new office::UnoAutomationServer(TestOffice::instance().makeServer());
    templates_ = new TemplateFiles(TestOffice::instance().tempDir() + "/templates");
  }
  static void TearDownTestSuite() {
    for (auto& [which, document] : templateDocuments_)
      if (isOpen(document)) closeDocument(document);
    templateDocuments_.clear();
    delete templates_;
    delete server_;
  }

  // The template as the office reads it, for what the sheet must keep of it.
  // Read again from an office that replaced one that went away: a dead
  // office costs one sheet, not the rest of them.
  static Reference<css::frame::XModel> templateDocument(WorksheetTemplate which) {
    auto& document = templateDocuments_[which];
    if (!isOpen(document)) {
      templates_->writeTemplate(which);
      document = loadForReading(*server_->session(), templates_->folder() + "/" + templateFileName(which));
    }
    return document;
  }

  static bool isOpen(const Reference<css::frame::XModel>& document) {
    try {
      return document.is() && (document->getURL(), true);
    } catch (const css::uno::RuntimeException&) {
      return false;  // its office has gone
    }
  }

  static office::UnoAutomationServer* server_;
  static TemplateFiles* templates_;
  static std::map<WorksheetTemplate, Reference<css::frame::XModel>> templateDocuments_;
};

office::UnoAutomationServer* SheetTest::server_ = nullptr;
TemplateFiles* SheetTest::templates_ = nullptr;
std::map<WorksheetTemplate, Reference<css::frame::XModel>> SheetTest::templateDocuments_;

TEST_P(SheetTest, FullSheetSavedAndReadBack) {
  const Sheet s = GetParam();
  const Expected expected = expectedSheet(s);
  office::OfficeRegistry registry;

  Command command(s, *server_, registry, *templates_);
  generateWorksheet(command.context);
  EXPECT_TRUE(command.messages.shown.empty());
  EXPECT_EQ(command.clock.sleeps, (std::vector<unsigned>{555, 555}));

  auto application = std::dynamic_pointer_cast<office::UnoApplication>(command.objects.Word程序.application());
  ASSERT_TRUE(application);
  Reference<css::frame::XModel> made = application->activeDocument();
  ASSERT_TRUE(made.is());
  EXPECT_TRUE(made->getURL().isEmpty()) << "the sheet must be new and never saved";
  // The visible caret stands where the walk ended, after the footer, and the
  // view is drawn again.
  EXPECT_FALSE(made->hasControllersLocked());
  Reference<css::text::XTextViewCursorSupplier> view(made->getCurrentController(), UNO_QUERY_THROW);
  Reference<css::text::XText> body = Reference<css::text::XTextDocument>(made, UNO_QUERY_THROW)->getText();
  EXPECT_EQ(Reference<css::text::XTextRangeCompare>(body, UNO_QUERY_THROW)
                ->compareRegionStarts(Reference<css::text::XTextRange>(view->getViewCursor().get()), body->getEnd()),
            0);
  // The footer shares the page with the questions, as the sheet is printed.
  EXPECT_EQ(pageCount(made), 1);

  // Saved as ODF: Writer's own .doc export drops the 12 pt that the
  // decomposition title takes from its paragraph, which the sheet does have.
  const std::string saved = TestOffice::instance().tempDir() + "/" + kindName(s.kind) + std::to_string(s.count) + ".odt";
  const css::beans::PropertyValue filter[] = {
      css::beans::PropertyValue("FilterName", -1, Any(ou("writer8")), css::beans::PropertyState_DIRECT_VALUE)};
  Reference<css::frame::XStorable>(made, UNO_QUERY_THROW)
      ->storeToURL(ou(fileUrl(saved)), Sequence<css::beans::PropertyValue>(filter, 1));
  closeDocument(made);

  Reference<css::frame::XModel> sheet = loadForReading(*server_->session(), saved);
  Reference<css::frame::XModel> original = templateDocument(templateOf(s));

  auto elements = bodyElements(sheet);
  auto templateElements = bodyElements(original);
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_EQ(elements[0], templateElements[0]);
  EXPECT_EQ(elements[1], "");
  EXPECT_EQ(elements[2], expected.title);
  EXPECT_EQ(elements[3], "<table>");
  EXPECT_EQ(elements[4], expected.footer);

  // the title and the footer take their paragraphs' formatting
  auto title = bodyParagraph(sheet, 2), templateTitle = bodyParagraph(original, 2);
  EXPECT_EQ(utf8(property<::rtl::OUString>(title, "ParaStyleName")),
            utf8(property<::rtl::OUString>(templateTitle, "ParaStyleName")));
  EXPECT_EQ(property<sal_Int32>(title, "ParaRightMargin"), property<sal_Int32>(templateTitle, "ParaRightMargin"));
  EXPECT_FLOAT_EQ(property<float>(title, "CharHeight"), property<float>(templateTitle, "CharHeight"));
  auto footer = bodyParagraph(sheet, -1);
  EXPECT_EQ(property<sal_Int16>(footer, "ParaAdjust"), sal_Int16(css::style::ParagraphAdjust_RIGHT));
  EXPECT_EQ(property<sal_Int32>(footer, "ParaRightMargin"),
            property<sal_Int32>(bodyParagraph(original, -1), "ParaRightMargin"));

  const int perRow = s.count / 6;
  std::size_t q = 0;
  for (int row = 1; row <= 12; ++row) {
    for (int col = 1; col <= perRow; ++col) {
      const std::string name = cellName(row, col);
      if (row % 2 == 1) {
        EXPECT_EQ(cellParagraphs(sheet, name), std::vector<std::string>{expected.questions.at(q)}) << name;
        for (float height : textHeights(cellText(sheet, name))) EXPECT_FLOAT_EQ(height, 12.0f) << name;
        // otherwise formatted as the template's cell
        const std::string cellLooks = looks(bodyParagraphOf(cellText(original, name)));
        for (const std::string& portion : portionLooks(cellText(sheet, name))) EXPECT_EQ(portion, cellLooks) << name;
        ++q;
      } else {
        EXPECT_EQ(cellParagraphs(sheet, name), cellParagraphs(original, name)) << name;
      }
    }
  }
  closeDocument(sheet);
}

std::vector<Sheet> everySheet() {
  std::vector<Sheet> sheets;
  for (QuestionKind kind : kAllQuestionKinds) {
    if (kind == QuestionKind::Decomposition) {
      sheets.push_back({kind, 24});
      continue;
    }
    for (int count : {18, 24, 30}) sheets.push_back({kind, count});
  }
  return sheets;
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndSize, SheetTest, ::testing::ValuesIn(everySheet()),
                         [](const ::testing::TestParamInfo<Sheet>& info) {
                           return kindName(info.param.kind) + std::to_string(info.param.count);
                         });

}  // namespace
}  // namespace sumwick::testing
