/*
 * Each fake automation object is a thin view over one shared Office. It logs its call through
 * record, which may throw, and then changes the active document's paragraphs, the caret or the
 * pending font size. Documents.Add lays out a new sheet from the template's file name. Every
 * Selection move clears the pending size, so a Font.Size reaches only text typed before the next
 * move. The Office must outlive every object it hands out, since each keeps a reference to it.
 */
#include "harness/fake_office.h"

#include <algorithm>
#include <stdexcept>

#include "common/texts.h"

namespace sumwick::fake {
namespace {

// Counts itself among the live references of its type while it exists.
class Counted {
 public:
  // The count rises here and falls in the destructor, so Office::live gives the number of these
  // objects still held through their shared pointers.
  Counted(Office& office, std::string type) : office_(office), type_(std::move(type)) {
    ++office_.liveCount[type_];
  }
  ~Counted() { --office_.liveCount[type_]; }

 protected:
  Office& office_;

 private:
  std::string type_;
};

std::string args(int a, int b, int c) {
  return "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")";
}

class FontImpl : public word::Font, Counted {
 public:
  explicit FontImpl(Office& o) : Counted(o, "Font") {}
  void setSize(float points) override {
    // The size is cut to an int only in the log, so 10.5 points is logged as Font.Size(10) but
    // stored as 10.5.
    office_.record("Font.Size(" + std::to_string(static_cast<int>(points)) + ")", "Size");
    office_.pendingSize = points;
  }
};

class SelectionImpl : public word::Selection, Counted {
 public:
  explicit SelectionImpl(Office& o) : Counted(o, "Selection") {}

  void moveUp(int unit, int count, int extend) override {
    office_.record("MoveUp" + args(unit, count, extend), "MoveUp");
    // The sheet is shorter than a screen: up one screen is the start.
    office_.caret = unit == word::wdScreen ? 0 : std::max(0, office_.caret - count);
    office_.pendingSize = 0;
  }
  void moveDown(int unit, int count, int extend) override {
    office_.record("MoveDown" + args(unit, count, extend), "MoveDown");
    if (unit != word::wdParagraph) throw word::AutomationError("unit");
    const int last = static_cast<int>(office_.active().paragraphs.size()) - 1;
    office_.caret = std::min(office_.caret + count, last);  // stops at the end
    office_.pendingSize = 0;
  }
  void moveRight(int unit, int count, int extend) override {
    office_.record("MoveRight" + args(unit, count, extend), "MoveRight");
    auto& paragraphs = office_.active().paragraphs;
    if (unit != word::wdCell || paragraphs[office_.caret].row == 0)
      throw word::AutomationError("not in a table");
    for (int i = 0; i < count; ++i) {
      // Next cell in reading order: the next paragraph of another cell.
      int p = office_.caret;
      const auto& here = paragraphs[p];
      // On a 3-per-row sheet, starting from the single paragraph of cell (1,3), p passes it and
      // stops at cell (2,1). From cell (12,3) it reaches the last paragraph, whose row is 0, and
      // the caret stays put.
      while (p < static_cast<int>(paragraphs.size()) && paragraphs[p].row == here.row &&
             paragraphs[p].col == here.col)
        ++p;
      if (p >= static_cast<int>(paragraphs.size()) || paragraphs[p].row == 0) break;
      office_.caret = p;
    }
    office_.pendingSize = 0;
  }
  void typeText(const std::u16string& text) override {
    office_.record("TypeText", "TypeText");
    auto& paragraph = office_.active().paragraphs[office_.caret];
    // Typing leaves the caret where it is; more text in the same paragraph is appended as another
    // run.
    const float size = office_.pendingSize > 0 ? office_.pendingSize : paragraph.size;
    paragraph.runs.push_back({utf16ToGbk(text), size});
  }
  std::shared_ptr<word::Font> font() override {
    office_.record("Selection.Font", "Font");
    // Each call makes a new counted Font, so live("Font") counts each one the program still holds.
    return std::make_shared<FontImpl>(office_);
  }
};

class ApplicationImpl;

class DocumentsImpl : public word::Documents, Counted {
 public:
  explicit DocumentsImpl(Office& o) : Counted(o, "Documents") {}
  void add(const std::u16string& path) override {
    office_.record("Documents.Add", "Add");
    office_.addDocument(utf16ToGbk(path));
  }
  std::shared_ptr<word::Application> parent() override;
};

class ApplicationImpl : public word::Application, Counted {
 public:
  explicit ApplicationImpl(Office& o) : Counted(o, "Application") {}
  void setVisible(bool visible) override {
    office_.record(visible ? "Visible(1)" : "Visible(0)", "Visible");
    office_.visible = visible;
  }
  std::shared_ptr<word::Documents> documents() override {
    office_.record("Application.Documents", "Documents");
    return std::make_shared<DocumentsImpl>(office_);
  }
  std::shared_ptr<word::Selection> selection() override {
    office_.record("Application.Selection", "Selection");
    // Word offers no selection while no document is open.
    if (office_.documents.empty()) throw word::AutomationError("no document");
    return std::make_shared<SelectionImpl>(office_);
  }
};

std::shared_ptr<word::Application> DocumentsImpl::parent() {
  office_.record("Documents.Parent", "Parent");
  return std::make_shared<ApplicationImpl>(office_);
}

int perRowOf(const std::string& path) {
  // Takes the part after the last '/', or the whole path when it has none, since npos + 1 wraps to
  // 0.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  if (name == "doc.doc") return 3;
  if (name == "d24.doc" || name == "doc24.doc") return 4;
  if (name == "d30.doc") return 5;
  return 0;
}

}  // namespace

std::string Paragraph::text() const {
  std::string all;
  for (const Run& run : runs) all += run.text;
  return all;
}

const Paragraph& Document::cell(int row, int col) const {
  for (const Paragraph& p : paragraphs)
    if (p.row == row && p.col == col) return p;
  throw std::out_of_range("no such cell");
}

std::shared_ptr<word::Application> Office::createObject(const std::string& progId) {
  record("CreateObject(" + progId + ")", "CreateObject");
  // Counted only after record returns, so a failing CreateObject leaves the count unchanged.
  ++applicationsCreated;
  return std::make_shared<ApplicationImpl>(*this);
}

int Office::count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

int Office::live(const std::string& type) const {
  auto it = liveCount.find(type);
  return it == liveCount.end() ? 0 : it->second;
}

void Office::record(const std::string& call, const std::string& op) {
  calls.push_back(call);
  // The call is logged before it fails, so calls also lists the calls that threw.
  if (failAll || failing.count(op)) throw word::AutomationError(op + " failed");
}

void Office::addDocument(const std::string& path) {
  const int perRow = perRowOf(path);
  if (perRow == 0) throw word::AutomationError("cannot open " + path);
  // Only this file name with its leading slash gets the larger title and cell sizes.
  const bool decomposition = path.ends_with("/doc24.doc");
  Document doc;
  doc.path = path;
  doc.questionsPerRow = perRow;
  Paragraph title;
  title.size = decomposition ? 26 : 24;
  title.runs.push_back({decomposition ? "小学数学作业练习" : "数学作业练习", title.size});
  doc.paragraphs.push_back(title);
  doc.paragraphs.push_back(Paragraph{});
  Paragraph third;
  third.size = decomposition ? 12 : 10.5f;
  doc.paragraphs.push_back(third);
  // Row by row, so paragraphs run in reading order; a 3-per-row sheet has 3 + 36 + 1 = 40
  // paragraphs.
  for (int row = 1; row <= 12; ++row) {
    for (int col = 1; col <= perRow; ++col) {
      Paragraph cell;
      cell.row = row;
      cell.col = col;
      cell.size = decomposition ? 12 : 10.5f;
      // Even rows are the working cells, filled at once; odd rows are the empty question cells.
      if (row % 2 == 0) cell.runs.push_back({kWorkingCellText, cell.size});
      doc.paragraphs.push_back(cell);
    }
  }
  doc.paragraphs.push_back(Paragraph{});
  documents.push_back(std::move(doc));
  // Each new document puts the caret back on its first paragraph and clears any pending size.
  caret = 0;
  pendingSize = 0;
}

Document& Office::active() {
  if (documents.empty()) throw word::AutomationError("no document");
  return documents.back();
}

}  // namespace sumwick::fake
