// The window's two non-visual Word objects. WordApplicationObject (Word程序)
// holds the Application; WordDocumentsObject (Word文档集) holds the Documents
// collection and, fetched on first use, the Selection and the Font. Every
// call into Word is guarded: an automation error is dropped and the caller
// goes on, and a call on an empty holder does nothing.
#pragma once
#include <memory>
#include <string>

#include "wordout/word_automation.h"

namespace sumwick {

class WordApplicationObject {
 public:
  // Gives up the Application held, then creates a new one from progId.
  void create(word::AutomationServer& server, const std::string& progId);
  void setVisible(bool visible);
  void release() { application_.reset(); }
  const std::shared_ptr<word::Application>& application() const { return application_; }

 private:
  std::shared_ptr<word::Application> application_;
};

class WordDocumentsObject {
 public:
  // Gives up all it holds, then fetches Application.Documents (no document added).
  void bind(const WordApplicationObject& program);
  const std::shared_ptr<word::Documents>& documents() const { return documents_; }

  void moveUp(int unit, int count, int extend);
  void moveDown(int unit, int count, int extend);
  void moveRight(int unit, int count, int extend);
  // text in code page 936; reaches Word as Unicode.
  void typeText(const std::string& text);
  void setFontSize(float points);

  // Gives up Documents, Selection and Font.
  void releaseAll();
  bool holdsAnything() const { return documents_ || selection_ || font_; }

 private:
  bool ensureSelection();
  bool ensureFont();

  std::shared_ptr<word::Documents> documents_;
  std::shared_ptr<word::Selection> selection_;
  std::shared_ptr<word::Font> font_;
};

// The two objects as the main window owns them.
struct WindowWordObjects {
  WordApplicationObject Word程序;
  WordDocumentsObject Word文档集;
};

}  // namespace sumwick
