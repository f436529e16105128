// The caret of Word's Selection over one Writer document, for the moves the
// sheet uses: paragraphs down and up, cells right and left, a screen to the
// document's start or end. The document is a list of body elements
// (paragraphs and tables); in a table the caret is in one paragraph of one
// cell, cells taken in reading order. The model's own paragraph moves skip
// tables and the dispatcher's do not leave them, hence this walk of ours.
//
// The caret is a place, not a cursor in the office: element, cell and
// paragraph, and whether it stands at that paragraph's start, at its end or
// after the text it typed last. Moves cost no call; a font size is kept for
// the next text; typing puts the text, at its size, into the office in one
// call where the place allows. Used on the session's call thread only.
#pragma once
#include <optional>
#include <vector>

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextAppend.hpp>
#include <com/sun/star/text/XTextTable.hpp>

namespace sumwick::office {

namespace css = ::com::sun::star;

class Caret {
 public:
  explicit Caret(css::uno::Reference<css::frame::XModel> document) : document_(std::move(document)) {}

  // count > 0 goes down, < 0 up; stops at the document's start or, past the
  // last paragraph, at the document's end.
  void moveParagraphs(int count);
  // Within the table the caret is in, clamped to its first and last cell;
  // throws AutomationError outside a table.
  void moveCells(int count);
  void gotoDocumentStart();
  void gotoDocumentEnd();
  // What is typed next at this place comes out at this size, in every script.
  void setFontSize(float points) { size_ = points; }
  // Inserted as it is (no AutoCorrect); the caret ends after the text.
  void type(const ::rtl::OUString& text);
  // Shows the caret in the document's view, then lets the view draw again.
  void release();

 private:
  struct Element {
    css::uno::Reference<css::uno::XInterface> paragraph;  // a body paragraph, or
    css::uno::Reference<css::text::XTextTable> table;     // a table
    css::uno::Sequence<::rtl::OUString> cells;            // its cells in reading order
    std::vector<int> paragraphs;                          // per cell; 0 = not known yet
    std::vector<bool> empty;                              // per cell: holds no text at all
  };
  enum class At { Start, End, After };

  void build();
  void readBody();
  void readCells(Element& table);
  void enter(int element);
  void gotoCell(int cell);
  void gotoParagraph(int paragraph);
  bool inTable() const { return cell_ >= 0; }
  int lastCell() const;
  int paragraphCount();
  int lastParagraph() { return inTable() ? paragraphCount() - 1 : 0; }
  bool paragraphEmpty();
  bool paragraphDown();
  bool paragraphUp();

  css::uno::Reference<css::text::XTextAppend> text();
  css::uno::Reference<css::text::XTextRange> paragraphRange(int index);
  // A collapsed range at the caret.
  css::uno::Reference<css::text::XTextRange> here();

  css::uno::Reference<css::frame::XModel> document_;
  bool built_ = false;
  bool locked_ = false;
  css::uno::Reference<css::text::XTextAppend> body_;
  std::vector<Element> elements_;

  int element_ = 0;
  int cell_ = -1;      // >= 0 while in a table
  int paragraph_ = 0;  // within the cell
  At at_ = At::Start;
  css::uno::Reference<css::text::XTextRange> typed_;  // the text typed last, for At::After
  css::uno::Reference<css::text::XTextAppend> cellText_;
  std::optional<float> size_;
};

}  // namespace sumwick::office
