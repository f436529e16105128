// The Selection over a real document: paragraph and cell moves, typing and
// the font size, on a small document shaped like a sheet (three paragraphs,
// a table whose even rows hold text of their own, a last paragraph).
#include <chrono>
#include <gtest/gtest.h>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include "test_office.h"

namespace sumwick::testing {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using word::wdCell;
using word::wdParagraph;
using word::wdScreen;

// The body holds three paragraphs (Title, an empty one, an empty one at 10.5 pt), then a 4 by 3
// table, then a right-aligned "Z". In the table, rows 1 and 3 have one empty paragraph per cell,
// and rows 2 and 4 hold text. Without typing, bodyElements reads {"Title", "", "", "<table>",
// "Z"}.
const char* const kSmallSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
 <style:style style:name="P1" style:family="paragraph"><style:text-properties fo:font-size="10.5pt" style:font-size-asian="10.5pt"/></style:style>
 <style:style style:name="P2" style:family="paragraph"><style:paragraph-properties fo:text-align="end"/></style:style>
</office:automatic-styles>
<office:body><office:text>
<text:p>Title</text:p><text:p/><text:p text:style-name="P1"/>
<table:table table:name="Sheet"><table:table-column table:number-columns-repeated="3"/>
<table:table-row><table:table-cell><text:p text:style-name="P1"/></table:table-cell><table:table-cell><text:p text:style-name="P1"/></table:table-cell><table:table-cell><text:p text:style-name="P1"/></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p>w1</text:p><text:p>w2</text:p><text:p>w3</text:p></table:table-cell><table:table-cell><text:p>wb</text:p></table:table-cell><table:table-cell><text:p>wc</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p/></table:table-cell><table:table-cell><text:p/></table:table-cell><table:table-cell><text:p/></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p>y1</text:p><text:p>y2</text:p></table:table-cell><table:table-cell><text:p/></table:table-cell><table:table-cell><text:p/></table:table-cell></table:table-row>
</table:table>
<text:p text:style-name="P2">Z</text:p>
</office:text></office:body></office:document>
)";

// Each test gets its own server and application, and a document made from kSmallSheet written
// afresh into the test office's folder. TearDown closes that document.
class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // writeFile truncates any earlier file of this name, so each test starts from the same
    // content.
    path_ = TestOffice::instance().writeFile("small.fodt", kSmallSheet);
    application_ = std::dynamic_pointer_cast<office::UnoApplication>(server_.createObject("Word.Application"));
    ASSERT_TRUE(application_);
    // The path is widened byte by byte into UTF-16, one char16_t per char. As the
    // untitled-document test shows, the file serves as the template of a new document and is not
    // opened itself.
    application_->documents()->add(std::u16string(path_.begin(), path_.end()));
    application_->setVisible(true);  // headless: nothing to show, and no failure
    selection_ = application_->selection();
    document_ = application_->activeDocument();
    // An ASSERT in SetUp ends the test before its body runs.
    ASSERT_TRUE(document_.is());
  }
  // closeDocument does nothing for a null reference, so this also holds when SetUp stopped before
  // document_ was set.
  void TearDown() override { closeDocument(document_); }

  // Built per fixture instance, so each test talks through a connection of its own to the one
  // shared office.
  office::UnoAutomationServer server_ = TestOffice::instance().makeServer();
  std::string path_;
  std::shared_ptr<office::UnoApplication> application_;
  std::shared_ptr<word::Selection> selection_;
  Reference<css::frame::XModel> document_;
};

// The caret of a new document stands at the start of Title, as the untitled test shows with
// "xTitle". Two paragraphs down is the empty 10.5 pt paragraph, and one more is A1.
TEST_F(SelectionTest, SheetWalkFillsQuestionCellsAndPassesWorkingRows) {
  auto& s = *selection_;
  auto font = s.font();
  // From the document's start this moves nowhere, so the paragraph count below starts at Title.
  s.moveUp(wdScreen, 1, 0);
  s.moveDown(wdParagraph, 2, 0);
  s.typeText(u"title");
  s.moveDown(wdParagraph, 1, 0);
  // A count of 0 leaves the caret in A1, where q1 is typed.
  s.moveRight(wdCell, 0, 0);
  // The walk goes q1 A1, q2 B1, q3 C1. From C1, 4 cells are A2, B2, C2, A3, so row 2 is passed
  // untouched. Then q4 A3, q5 B3, q6 C3.
  for (int q = 1; q <= 6; ++q) {
    font->setSize(12);
    s.typeText(u"q" + std::u16string(1, char16_t(u'0' + q)));
    if (q == 6) break;
    s.moveRight(wdCell, q == 3 ? 4 : 1, 0);  // past the working row at the row end
  }
  // From C3, three cells are A4, B4, C4. Thirteen paragraphs down from there is more than remain,
  // so the caret ends after "Z".
  s.moveRight(wdCell, 3, 0);
  s.moveDown(wdParagraph, 13, 0);
  s.typeText(u"footer");

  // the last move stops at the document's end: after the paragraph's own text
  EXPECT_EQ(bodyElements(document_), (std::vector<std::string>{"Title", "", "title", "<table>", "Zfooter"}));
  // The question cells are the odd rows, and each holds exactly what was typed.
  const std::vector<std::pair<std::string, std::string>> questions = {
      {"A1", "q1"}, {"B1", "q2"}, {"C1", "q3"}, {"A3", "q4"}, {"B3", "q5"}, {"C3", "q6"}};
  for (const auto& [cell, text] : questions) {
    EXPECT_EQ(cellParagraphs(document_, cell), std::vector<std::string>{text}) << cell;
    // A single 12 means the whole question is one text portion at the size set just before it was
    // typed.
    EXPECT_EQ(textHeights(cellText(document_, cell)), std::vector<float>{12.0f}) << cell;
  }
  EXPECT_EQ(cellParagraphs(document_, "A2"), (std::vector<std::string>{"w1", "w2", "w3"}));
  EXPECT_EQ(cellParagraphs(document_, "C2"), std::vector<std::string>{"wc"});
  EXPECT_EQ(cellParagraphs(document_, "A4"), (std::vector<std::string>{"y1", "y2"}));
  // The walk passed through C4 without typing, so it keeps its one empty paragraph.
  EXPECT_EQ(cellParagraphs(document_, "C4"), std::vector<std::string>{""});
  // no size was set for the title: it keeps its paragraph's
  float height = 0;
  // bodyParagraph skips the table, so index 2 is the third paragraph, where "title" was typed.
  Reference<css::beans::XPropertySet>(bodyParagraph(document_, 2), UNO_QUERY_THROW)->getPropertyValue("CharHeight") >>= height;
  EXPECT_FLOAT_EQ(height, 10.5f);
}

// A move from inside a paragraph goes first to that paragraph's own start when going up. Going
// down, it goes straight to the next paragraph's start.
TEST_F(SelectionTest, ParagraphMovesStepThroughCellParagraphsBothWays) {
  auto& s = *selection_;
  // Title, 2, 3, A1, B1, C1, A2 "w1", A2 "w2": then up to "w1" and out of
  // the cell's first paragraph into C1
  s.moveDown(wdParagraph, 7, 0);
  // From the start of "w2", one step reaches "w1" and a second leaves the cell into C1.
  s.moveUp(wdParagraph, 2, 0);
  s.typeText(u"c");
  s.moveUp(wdParagraph, 1, 0);  // from inside a paragraph: to its own start
  s.typeText(u"<");
  s.moveUp(wdParagraph, 4, 0);  // C1, B1, A1, paragraph 3
  s.typeText(u"3");
  s.moveUp(wdParagraph, 50, 0);  // stays at the document's start
  s.typeText(u"!");
  // After "!" the caret is inside Title. Seven down are paragraph 2, paragraph 3, A1, B1, C1, "w1"
  // and then "w2", so "*" lands before "w2".
  s.moveDown(wdParagraph, 7, 0);
  s.typeText(u"*");
  s.moveDown(wdParagraph, 100, 0);  // the end of "Z"
  s.moveUp(wdParagraph, 2, 0);      // its start, then the last cell's last paragraph
  s.typeText(u"u");

  EXPECT_EQ(cellParagraphs(document_, "A2"), (std::vector<std::string>{"w1", "*w2", "w3"}));
  EXPECT_EQ(cellParagraphs(document_, "C1"), std::vector<std::string>{"<c"});
  EXPECT_EQ(cellParagraphs(document_, "C4"), std::vector<std::string>{"u"});
  EXPECT_EQ(bodyElements(document_), (std::vector<std::string>{"!Title", "", "3", "<table>", "Z"}));
}

// Cell moves clamp at the table's last cell, and a negative count moves back.
TEST_F(SelectionTest, LastCellAndDocumentEndStopTheMoves) {
  auto& s = *selection_;
  // Three paragraphs down from Title is A1, inside the table, which cell moves need.
  s.moveDown(wdParagraph, 3, 0);
  s.moveRight(wdCell, 100, 0);  // the table's last cell
  s.typeText(u"last");
  // From C4, -1 reaches B4.
  s.moveRight(wdCell, -1, 0);
  s.typeText(u"left");
  s.moveDown(wdParagraph, 100, 0);
  s.typeText(u"end");
  EXPECT_EQ(cellParagraphs(document_, "C4"), std::vector<std::string>{"last"});
  EXPECT_EQ(cellParagraphs(document_, "B4"), std::vector<std::string>{"left"});
  EXPECT_EQ(bodyElements(document_).back(), "Zend");
}

// A "\r" in typed text splits the paragraph, and the caret stays in the new paragraph, so the next
// count starts from there.
TEST_F(SelectionTest, ParagraphBreaksInATextMoveTheCaretOnWithThem) {
  auto& s = *selection_;
  s.moveDown(wdParagraph, 1, 0);
  s.typeText(u"x\ry");
  // From inside "y", one step is the old third paragraph and the second is A1.
  s.moveDown(wdParagraph, 2, 0);  // past the third paragraph into the table
  s.typeText(u"1\r2");
  // From inside "2", the next paragraph is B1, not another paragraph of A1.
  s.moveDown(wdParagraph, 1, 0);
  s.typeText(u"b");
  EXPECT_EQ(bodyElements(document_), (std::vector<std::string>{"Title", "x", "y", "", "<table>", "Z"}));
  EXPECT_EQ(cellParagraphs(document_, "A1"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(cellParagraphs(document_, "B1"), std::vector<std::string>{"b"});
}

// Non-ASCII and CJK characters must arrive intact. The size must reach both the Western and the
// Asian character height.
TEST_F(SelectionTest, TextReachesTheOfficeAsUnicodeAtTheSetSize) {
  auto& s = *selection_;
  s.moveDown(wdParagraph, 3, 0);
  s.font()->setSize(12);
  s.typeText(u"12 \u00d7 3 = \u5206\u89e3\uff08 \uff09");
  Reference<css::text::XText> cell = cellText(document_, "A1");
  const char8_t* expected = u8"12 × 3 = 分解（ ）";
  EXPECT_EQ(utf8(cell->getString()), reinterpret_cast<const char*>(expected));
  // A new cursor starts at the cell's start, so extending it to the end covers the whole cell
  // text.
  Reference<css::text::XTextCursor> everything = cell->createTextCursor();
  everything->gotoEnd(true);
  Reference<css::beans::XPropertySet> all(everything, UNO_QUERY_THROW);
  float western = 0, asian = 0;
  all->getPropertyValue("CharHeight") >>= western;
  all->getPropertyValue("CharHeightAsian") >>= asian;
  EXPECT_FLOAT_EQ(western, 12.0f);
  EXPECT_FLOAT_EQ(asian, 12.0f);
}

// add makes a new untitled document from the file. Typing changes only that document, and the file
// on disk still reads "Title" first.
TEST_F(SelectionTest, NewDocumentIsUntitledUnsavedAndLeavesTheFileAlone) {
  EXPECT_TRUE(document_->getURL().isEmpty());
  EXPECT_FALSE(Reference<css::util::XModifiable>(document_, UNO_QUERY_THROW)->isModified());
  selection_->typeText(u"x");
  EXPECT_TRUE(document_->getURL().isEmpty());
  EXPECT_EQ(bodyElements(document_).front(), "xTitle");
  auto reread = loadForReading(*application_->session(), path_);
  EXPECT_EQ(bodyElements(reread).front(), "Title");
  closeDocument(reread);
}

// Each refused call surfaces as word::AutomationError rather than a UNO exception.
TEST_F(SelectionTest, CallsWordRefusesFailAsAutomationErrors) {
  auto& s = *selection_;
  EXPECT_THROW(s.moveRight(wdCell, 1, 0), word::AutomationError);  // not in a table
  // Cell units are refused for vertical moves, and paragraph units for horizontal ones.
  EXPECT_THROW(s.moveDown(wdCell, 1, 0), word::AutomationError);
  EXPECT_THROW(s.moveRight(wdParagraph, 1, 0), word::AutomationError);
  // A non-zero last argument is refused.
  EXPECT_THROW(s.moveDown(wdParagraph, 1, 1), word::AutomationError);
  EXPECT_THROW(application_->documents()->add(u"/nonexistent/sumwick/doc.doc"), word::AutomationError);
  EXPECT_THROW(application_->documents()->add(u"file:///nonexistent/sumwick/doc.doc"), word::AutomationError);
  EXPECT_THROW(application_->documents()->add(u""), word::AutomationError);  // a template not written
  EXPECT_THROW(server_.createObject("Excel.Application"), word::AutomationError);
  // The program name is matched without regard to case, while "Excel.Application" is refused.
  auto fresh = server_.createObject("word.application");
  // Without an open document there is no selection, but setVisible still succeeds.
  EXPECT_THROW(fresh->selection(), word::AutomationError);  // no document yet
  EXPECT_NO_THROW(fresh->setVisible(true));
}

}  // namespace
}  // namespace sumwick::testing
