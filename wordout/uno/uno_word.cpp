#include "wordout/uno/uno_word.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <unistd.h>
#include <vector>

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <osl/file.hxx>

namespace sumwick::office {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using ::rtl::OUString;

struct ApplicationState {
  Reference<css::frame::XModel> document;
};

namespace {

OUString toOUString(const std::u16string& text) {
  return OUString(reinterpret_cast<const sal_Unicode*>(text.data()), static_cast<sal_Int32>(text.size()));
}

// The caret of the Selection over one document. The document is a list of
// body elements (paragraphs and tables); in a table the caret is in one of
// its cells, taken in reading order. The model's own paragraph moves skip
// tables and the dispatcher's do not leave them, hence this walk of our own.
struct Caret {
  struct Element {
    Reference<css::text::XTextRange> paragraph;  // a body paragraph, or
    Reference<css::text::XTextTable> table;      // a table
    Sequence<OUString> cells;                    // its cells in reading order
  };

  Reference<css::frame::XModel> document;
  bool built = false;
  bool locked = false;
  Reference<css::text::XText> body;
  std::vector<Element> elements;

  int element = 0;
  int cell = -1;  // >= 0 while in a table
  // The text holding the caret and a cursor at it; both empty means the
  // caret stands at the start of its paragraph or cell, not yet asked of the
  // office (cell moves over the working rows then cost nothing).
  Reference<css::text::XText> text;
  Reference<css::text::XTextCursor> cursor;
  Reference<css::text::XParagraphCursor> paragraphCursor;
  Reference<css::beans::XMultiPropertySet> cursorProperties;

  void build() {
    if (built) return;
    Reference<css::text::XTextDocument> textDocument(document, UNO_QUERY_THROW);
    body = textDocument->getText();
    Reference<css::container::XEnumerationAccess> access(body, UNO_QUERY_THROW);
    Reference<css::container::XEnumeration> items = access->createEnumeration();
    while (items->hasMoreElements()) {
      Any item = items->nextElement();
      Element e;
      e.table.set(item, UNO_QUERY);
      if (e.table.is())
        e.cells = e.table->getCellNames();
      else
        e.paragraph.set(item, UNO_QUERY_THROW);
      elements.push_back(std::move(e));
    }
    if (elements.empty()) throw word::AutomationError("the document has no paragraph");
    built = true;
    enter(0);
    // The view is not redrawn after every call while the Selection is held:
    // that halves the time of a sheet. Released with the Selection.
    document->lockControllers();
    locked = true;
  }

  void unlock() {
    if (locked) document->unlockControllers();
    locked = false;
  }

  bool inTable() const { return cell >= 0; }
  int lastCell() const { return static_cast<int>(elements[element].cells.getLength()) - 1; }

  void forget() {
    text.clear();
    cursor.clear();
    paragraphCursor.clear();
    cursorProperties.clear();
  }

  // At the start of element i (its first cell for a table).
  void enter(int i) {
    element = i;
    cell = elements[i].table.is() ? 0 : -1;
    forget();
  }

  void gotoCell(int c) {
    cell = c;
    forget();
  }

  void materialize() {
    if (cursor.is()) return;
    const Element& e = elements[element];
    if (inTable()) {
      text.set(e.table->getCellByName(e.cells[cell]), UNO_QUERY_THROW);
      cursor = text->createTextCursor();
      cursor->gotoStart(false);
    } else {
      text = body;
      cursor = body->createTextCursorByRange(e.paragraph->getStart());
    }
  }

  css::text::XParagraphCursor& paragraphs() {
    materialize();
    if (!paragraphCursor.is()) paragraphCursor.set(cursor, UNO_QUERY_THROW);
    return *paragraphCursor;
  }

  // Start of the next paragraph; false at the last one of the document.
  bool paragraphDown() {
    if (inTable()) {
      if (paragraphs().gotoNextParagraph(false)) return true;
      if (cell < lastCell()) {
        gotoCell(cell + 1);
        return true;
      }
    }
    if (element + 1 >= static_cast<int>(elements.size())) return false;
    enter(element + 1);
    return true;
  }

  // Start of this paragraph, or of the one before when already there; false
  // at the start of the document.
  bool paragraphUp() {
    css::text::XParagraphCursor& here = paragraphs();
    if (!here.isStartOfParagraph()) {
      here.gotoStartOfParagraph(false);
      return true;
    }
    if (inTable()) {
      if (here.gotoPreviousParagraph(false)) return true;
      if (cell > 0) {
        gotoCell(cell - 1);
        gotoLastParagraphOfText();
        return true;
      }
    }
    if (element == 0) return false;
    enter(element - 1);
    if (inTable()) {
      gotoCell(lastCell());
      gotoLastParagraphOfText();
    }
    return true;
  }

  void gotoLastParagraphOfText() {
    css::text::XParagraphCursor& p = paragraphs();
    p.gotoEnd(false);
    p.gotoStartOfParagraph(false);
  }

  void gotoDocumentStart() { enter(0); }

  void gotoDocumentEnd() {
    enter(static_cast<int>(elements.size()) - 1);
    if (inTable()) gotoCell(lastCell());
    materialize();
    cursor->gotoEnd(false);
  }
};

void checkExtend(int extend) {
  if (extend != 0) throw word::AutomationError("extending the selection is not supported");
}

class UnoFont : public word::Font {
 public:
  UnoFont(std::shared_ptr<OfficeSession> session, std::shared_ptr<Caret> caret)
      : session_(std::move(session)), caret_(std::move(caret)) {}

  // What is typed next at the caret comes out at this size, in every script
  // (the question's digits and its Chinese or full-width characters alike).
  void setSize(float points) override {
    session_->call([caret = caret_, points] {
      caret->build();
      caret->materialize();
      if (!caret->cursorProperties.is()) caret->cursorProperties.set(caret->cursor, UNO_QUERY_THROW);
      const OUString names[] = {"CharHeight", "CharHeightAsian", "CharHeightComplex"};
      const Any values[] = {Any(points), Any(points), Any(points)};
      caret->cursorProperties->setPropertyValues(Sequence<OUString>(names, 3), Sequence<Any>(values, 3));
    });
  }

 private:
  std::shared_ptr<OfficeSession> session_;
  std::shared_ptr<Caret> caret_;
};

class UnoSelection : public word::Selection {
 public:
  UnoSelection(std::shared_ptr<OfficeSession> session, Reference<css::frame::XModel> document)
      : session_(std::move(session)), caret_(std::make_shared<Caret>()) {
    caret_->document = std::move(document);
  }
  ~UnoSelection() override {
    // not waited for: a release must never hold the caller
    try {
      session_->post([caret = caret_] {
        try {
          caret->unlock();
        } catch (...) {
        }
      });
    } catch (...) {
    }
  }

  void moveUp(int unit, int count, int extend) override { move(unit, -count, extend, false); }
  void moveDown(int unit, int count, int extend) override { move(unit, count, extend, false); }
  void moveRight(int unit, int count, int extend) override { move(unit, count, extend, true); }

  // Inserted as it is (no AutoCorrect, unlike typing through the
  // dispatcher); the caret ends after the text.
  void typeText(const std::u16string& text) override {
    session_->call([caret = caret_, s = toOUString(text)] {
      caret->build();
      caret->materialize();
      caret->text->insertString(Reference<css::text::XTextRange>(caret->cursor.get()), s, false);
    });
  }

  std::shared_ptr<word::Font> font() override { return std::make_shared<UnoFont>(session_, caret_); }

 private:
  // count > 0 goes down (or right), count < 0 up (or left).
  void move(int unit, int count, int extend, bool horizontal) {
    checkExtend(extend);
    if (horizontal ? unit != word::wdCell : unit != word::wdParagraph && unit != word::wdScreen)
      throw word::AutomationError("unsupported move unit");
    session_->call([caret = caret_, unit, count] {
      caret->build();
      if (unit == word::wdCell) {
        if (!caret->inTable()) throw word::AutomationError("the selection is not in a table");
        // Word selects the cell it reaches; the caret at the cell's start
        // types the same into the empty question cells and never replaces
        // what a working cell holds.
        int target = std::clamp(caret->cell + count, 0, caret->lastCell());
        if (target != caret->cell) caret->gotoCell(target);
      } else if (unit == word::wdScreen) {
        // A sheet is about one screen: a screen up from anywhere on it
        // reaches its start, a screen down its end.
        if (count < 0) caret->gotoDocumentStart();
        if (count > 0) caret->gotoDocumentEnd();
      } else {
        for (int i = 0; i < count; ++i) {
          if (!caret->paragraphDown()) {
            // past the last paragraph the caret stops at the document's end
            caret->materialize();
            caret->paragraphs().gotoEndOfParagraph(false);
            break;
          }
        }
        for (int i = 0; i > count; --i)
          if (!caret->paragraphUp()) break;
      }
    });
  }

  std::shared_ptr<OfficeSession> session_;
  std::shared_ptr<Caret> caret_;  // used on the session's call thread only
};

}  // namespace

class UnoDocuments : public word::Documents {
 public:
  explicit UnoDocuments(std::shared_ptr<UnoApplication> application)
      : application_(std::move(application)) {}

  // A new untitled document made from the file at path (or at a file URL,
  // taken as it is), hidden until Application.Visible; it becomes the active
  // document.
  void add(const std::u16string& path) override {
    if (path.empty()) throw word::AutomationError("no file");
    OUString url = toOUString(path);
    if (!url.startsWithIgnoreAsciiCase("file:")) {
      OUString systemPath = url;
      if (!systemPath.startsWith("/")) {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd))
          systemPath = ::rtl::OStringToOUString(cwd, RTL_TEXTENCODING_UTF8) + "/" + systemPath;
      }
      if (::osl::FileBase::getFileURLFromSystemPath(systemPath, url) != ::osl::FileBase::E_None)
        throw word::AutomationError("not a file path");
    }
    auto& session = application_->session_;
    session->call([state = application_->state_, desktop = session->desktop(), url] {
      Reference<css::frame::XComponentLoader> loader(desktop, UNO_QUERY_THROW);
      const css::beans::PropertyValue arguments[] = {
          css::beans::PropertyValue("AsTemplate", -1, Any(true), css::beans::PropertyState_DIRECT_VALUE),
          css::beans::PropertyValue("Hidden", -1, Any(true), css::beans::PropertyState_DIRECT_VALUE)};
      auto component = loader->loadComponentFromURL(url, "_blank", 0, Sequence<css::beans::PropertyValue>(arguments, 2));
      Reference<css::frame::XModel> model(component, UNO_QUERY);
      if (!model.is()) throw word::AutomationError("the document could not be opened");
      state->document = model;
    });
  }

  std::shared_ptr<word::Application> parent() override { return application_; }

 private:
  std::shared_ptr<UnoApplication> application_;
};

UnoApplication::UnoApplication(std::shared_ptr<OfficeSession> session)
    : session_(std::move(session)), state_(std::make_shared<ApplicationState>()) {}

void UnoApplication::setVisible(bool visible) {
  session_->call([state = state_, visible] {
    if (!state->document.is()) return;
    Reference<css::frame::XController> controller = state->document->getCurrentController();
    if (!controller.is()) return;
    controller->getFrame()->getContainerWindow()->setVisible(visible);
  });
}

std::shared_ptr<word::Documents> UnoApplication::documents() {
  if (!session_->alive()) throw word::AutomationError("the office connection is gone");
  return std::make_shared<UnoDocuments>(shared_from_this());
}

std::shared_ptr<word::Selection> UnoApplication::selection() {
  auto document = session_->call([state = state_] {
    if (!state->document.is()) throw word::AutomationError("no document is open");
    return state->document;
  });
  return std::make_shared<UnoSelection>(session_, document);
}

Reference<css::frame::XModel> UnoApplication::activeDocument() {
  return session_->call([state = state_] { return state->document; });
}

UnoAutomationServer::UnoAutomationServer(OfficeOptions options) : options_(std::move(options)) {}

std::shared_ptr<word::Application> UnoAutomationServer::createObject(const std::string& progId) {
  std::string id = progId;
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
  if (id != "word.application") throw word::AutomationError("invalid class string");
  if (!session_ || !session_->alive()) {
    session_.reset();
    session_ = OfficeSession::open(options_);
  }
  return std::make_shared<UnoApplication>(session_);
}

}  // namespace sumwick::office
