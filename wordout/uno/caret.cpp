#include "wordout/uno/caret.h"

#include <algorithm>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>

#include "wordout/word_automation.h"

namespace sumwick::office {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using ::rtl::OUString;

namespace {

// Every element an enumeration gives, asking for the end once instead of
// asking before every element.
std::vector<Any> allElements(const Reference<css::uno::XInterface>& enumerable) {
  std::vector<Any> out;
  auto items = Reference<css::container::XEnumerationAccess>(enumerable, UNO_QUERY_THROW)->createEnumeration();
  try {
    for (;;) out.push_back(items->nextElement());
  } catch (const css::container::NoSuchElementException&) {
  }
  return out;
}

}  // namespace

void Caret::build() {
  if (built_) return;
  readBody();
  built_ = true;
  enter(0);
  // The view is not redrawn after every call while the Selection is held:
  // that halves the time of a sheet. Released with the Selection.
  document_->lockControllers();
  locked_ = true;
}

void Caret::readBody() {
  Reference<css::text::XText> body = Reference<css::text::XTextDocument>(document_, UNO_QUERY_THROW)->getText();
  elements_.clear();
  for (const Any& item : allElements(body)) {
    Element e;
    e.table.set(item, UNO_QUERY);
    if (e.table.is())
      readCells(e);
    else
      item >>= e.paragraph;
    elements_.push_back(std::move(e));
  }
  if (elements_.empty()) throw word::AutomationError("the document has no paragraph");
}

void Caret::readCells(Element& table) {
  table.cells = table.table->getCellNames();
  const auto count = static_cast<std::size_t>(table.cells.getLength());
  table.paragraphs.assign(count, 0);
  table.empty.assign(count, false);
  // One call tells which cells are empty and which hold a single paragraph.
  // A line end in a cell's text may be a line break as well as a paragraph
  // break: such a cell is counted when the caret needs it.
  try {
    auto rows = Reference<css::sheet::XCellRangeData>(table.table, UNO_QUERY_THROW)->getDataArray();
    std::size_t i = 0;
    for (const auto& row : rows) {
      for (const Any& value : row) {
        OUString text;
        if (i < count && (value >>= text)) {
          table.empty[i] = text.isEmpty();
          if (text.indexOf('\n') < 0 && text.indexOf('\r') < 0) table.paragraphs[i] = 1;
        }
        ++i;
      }
    }
    // rows of unequal length: reading order is not row by row
    if (i != count) {
      table.paragraphs.assign(count, 0);
      table.empty.assign(count, false);
    }
  } catch (const css::uno::RuntimeException&) {
    // a table too irregular for a data array: every cell counted on demand
  }
}

void Caret::enter(int element) {
  element_ = element;
  gotoCell(elements_[element].table.is() ? 0 : -1);
}

void Caret::gotoCell(int cell) {
  cell_ = cell;
  cellText_.clear();
  gotoParagraph(0);
}

// A font size set for the next text holds at its place only.
void Caret::gotoParagraph(int paragraph) {
  paragraph_ = paragraph;
  at_ = At::Start;
  typed_.clear();
  size_.reset();
}

int Caret::lastCell() const { return static_cast<int>(elements_[element_].cells.getLength()) - 1; }

int Caret::paragraphCount() {
  int& count = elements_[element_].paragraphs[cell_];
  if (count == 0) count = std::max<int>(1, static_cast<int>(allElements(text()).size()));
  return count;
}

bool Caret::paragraphDown() {
  if (inTable()) {
    if (paragraph_ < lastParagraph()) {
      gotoParagraph(paragraph_ + 1);
      return true;
    }
    if (cell_ < lastCell()) {
      gotoCell(cell_ + 1);
      return true;
    }
  }
  if (element_ + 1 >= static_cast<int>(elements_.size())) return false;
  enter(element_ + 1);
  return true;
}

bool Caret::paragraphUp() {
  // Inside a paragraph (or at the end of one that holds text) the move goes
  // to its start.
  const bool atStart = at_ == At::Start || (at_ == At::End && paragraphEmpty());
  if (!atStart) {
    gotoParagraph(paragraph_);
    return true;
  }
  if (inTable()) {
    if (paragraph_ > 0) {
      gotoParagraph(paragraph_ - 1);
      return true;
    }
    if (cell_ > 0) {
      gotoCell(cell_ - 1);
      gotoParagraph(lastParagraph());
      return true;
    }
  }
  if (element_ == 0) return false;
  enter(element_ - 1);
  if (inTable()) {
    gotoCell(lastCell());
    gotoParagraph(lastParagraph());
  }
  return true;
}

void Caret::moveParagraphs(int count) {
  build();
  for (int i = 0; i < count; ++i) {
    if (!paragraphDown()) {
      // past the last paragraph the caret stops at the document's end
      gotoParagraph(paragraph_);
      at_ = At::End;
      break;
    }
  }
  for (int i = 0; i > count; --i)
    if (!paragraphUp()) break;
}

void Caret::moveCells(int count) {
  build();
  if (!inTable()) throw word::AutomationError("the selection is not in a table");
  // Word selects the cell it reaches; the caret at the cell's start types
  // the same into the empty question cells and never replaces what a
  // working cell holds.
  int target = std::clamp(cell_ + count, 0, lastCell());
  if (target != cell_) gotoCell(target);
}

void Caret::gotoDocumentStart() {
  build();
  enter(0);
}

void Caret::gotoDocumentEnd() {
  build();
  enter(static_cast<int>(elements_.size()) - 1);
  if (inTable()) {
    gotoCell(lastCell());
    gotoParagraph(lastParagraph());
  }
  at_ = At::End;
}

Reference<css::text::XTextAppend> Caret::text() {
  if (inTable()) {
    if (!cellText_.is()) {
      const Element& e = elements_[element_];
      cellText_.set(e.table->getCellByName(e.cells[cell_]), UNO_QUERY_THROW);
    }
    return cellText_;
  }
  if (!body_.is()) body_.set(Reference<css::text::XTextDocument>(document_, UNO_QUERY_THROW)->getText(), UNO_QUERY_THROW);
  return body_;
}

Reference<css::text::XTextRange> Caret::paragraphRange(int index) {
  if (!inTable()) return Reference<css::text::XTextRange>(elements_[element_].paragraph, UNO_QUERY_THROW);
  if (paragraphCount() == 1) return Reference<css::text::XTextRange>(text().get());
  return Reference<css::text::XTextRange>(allElements(text()).at(static_cast<std::size_t>(index)), UNO_QUERY_THROW);
}

bool Caret::paragraphEmpty() {
  if (inTable() && elements_[element_].empty[cell_]) return true;
  return paragraphRange(paragraph_)->getString().isEmpty();
}

Reference<css::text::XTextRange> Caret::here() {
  switch (at_) {
    case At::After:
      return typed_->getEnd();
    case At::End:
      if (!inTable() || paragraph_ == lastParagraph()) return text()->getEnd();
      return paragraphRange(paragraph_)->getEnd();
    case At::Start:
      break;
  }
  if (!inTable()) return paragraphRange(0)->getStart();
  // an empty cell starts where it ends
  if (elements_[element_].empty[cell_]) return Reference<css::text::XTextRange>(text().get());
  if (paragraph_ == 0) return text()->getStart();
  return paragraphRange(paragraph_)->getStart();
}

void Caret::type(const OUString& s) {
  build();
  if (s.isEmpty()) return;
  if (size_) {
    // the text and its size in one call
    const Any points(*size_);
    const css::beans::PropertyValue heights[] = {
        css::beans::PropertyValue("CharHeight", -1, points, css::beans::PropertyState_DIRECT_VALUE),
        css::beans::PropertyValue("CharHeightAsian", -1, points, css::beans::PropertyState_DIRECT_VALUE),
        css::beans::PropertyValue("CharHeightComplex", -1, points, css::beans::PropertyState_DIRECT_VALUE)};
    typed_ = text()->insertTextPortion(s, Sequence<css::beans::PropertyValue>(heights, 3), here());
  } else {
    // formatted as the place is, as typing would
    Reference<css::text::XTextCursor> cursor = text()->createTextCursorByRange(here());
    text()->insertString(Reference<css::text::XTextRange>(cursor.get()), s, false);
    typed_.set(cursor.get());
  }
  at_ = At::After;
  int breaks = 0;
  for (sal_Int32 i = 0; i < s.getLength(); ++i) breaks += s[i] == '\r';
  if (inTable()) {
    Element& e = elements_[element_];
    e.empty[cell_] = false;
    if (e.paragraphs[cell_] > 0) e.paragraphs[cell_] += breaks;
    paragraph_ += breaks;
  } else if (breaks > 0) {
    // new body paragraphs: the caret is in the last of them
    readBody();
    element_ += breaks;
  }
}

void Caret::release() {
  if (!built_) return;
  try {
    // Word's Selection is its visible caret: the view's cursor goes where
    // the walk ended.
    Reference<css::text::XTextViewCursorSupplier> view(document_->getCurrentController(), UNO_QUERY);
    // none once the office is closing the document's view
    Reference<css::text::XTextViewCursor> cursor = view.is() ? view->getViewCursor() : nullptr;
    if (cursor.is()) cursor->gotoRange(here(), false);
  } catch (const css::uno::Exception&) {
  }
  if (locked_) document_->unlockControllers();
  locked_ = false;
}

}  // namespace sumwick::office
