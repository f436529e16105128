// A fake word processor behind the automation interface. It models a new
// sheet the way Word lays it out: three paragraphs, a 12-row table of P
// cells (empty question cells, filled working cells) and one last paragraph,
// and applies the Selection calls to that model. It records every call,
// counts the references the program holds, and fails any call on request.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "wordout/word_automation.h"

namespace sumwick::fake {

struct Run {
  std::string text;  // code page 936
  float size;
};

struct Paragraph {
  int row = 0;  // 0 outside the table
  int col = 0;
  float size = 10.5f;  // what typed text takes without a Font.Size
  std::vector<Run> runs;
  std::string text() const;
};

struct Document {
  std::string path;  // as given to Documents.Add
  int questionsPerRow = 0;
  std::vector<Paragraph> paragraphs;

  const Paragraph& cell(int row, int col) const;
  const Paragraph& last() const { return paragraphs.back(); }
};

inline constexpr const char* kWorkingCellText = "work";

class Office : public word::AutomationServer {
 public:
  std::shared_ptr<word::Application> createObject(const std::string& progId) override;

  // Calls as "Name(args)", e.g. "MoveRight(12,1,0)", "TypeText", "Font.Size(12)".
  std::vector<std::string> calls;
  int count(const std::string& call) const;
  // Operation names that throw: CreateObject, Documents, Parent, Selection,
  // Font, Add, Visible, MoveUp, MoveDown, MoveRight, TypeText, Size.
  std::set<std::string> failing;
  bool failAll = false;

  std::vector<Document> documents;  // every document added; the last is active
  bool visible = false;
  int applicationsCreated = 0;

  // References the program holds now, by type: Application, Documents,
  // Selection, Font.
  int live(const std::string& type) const;

  // Internal, used by the fake objects.
  void record(const std::string& call, const std::string& op);
  void addDocument(const std::string& path);
  Document& active();
  int caret = 0;            // paragraph index in the active document
  float pendingSize = 0;    // Font.Size for what is typed next; 0 = paragraph's
  std::map<std::string, int> liveCount;
};

}  // namespace sumwick::fake
