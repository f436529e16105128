// One headless office for the whole test binary, on a pipe and a throwaway
// profile of its own, shut down (and checked gone) when the binary ends,
// with all it left in its sandbox and in /tmp.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <com/sun/star/text/XText.hpp>

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include "harness/office_sandbox.h"
#include "wordout/uno/uno_word.h"

namespace sumwick::testing {

namespace css = ::com::sun::star;

class TestOffice {
 public:
  static TestOffice& instance();
  const office::OfficeOptions& options() const { return options_; }
  // A fresh server on the test office (the connection is made on createObject).
  office::UnoAutomationServer makeServer() const { return office::UnoAutomationServer(options_); }
  const std::string& tempDir() const { return tempDir_; }
  std::string writeFile(const std::string& name, const std::string& content) const;

  // Kills whatever office runs on the test pipe, even a stopped one, waits
  // until it is gone and removes its pipe files; its temporary files are in
  // the sandbox. For a test that leaves an office hung or dead behind.
  bool stopOffice() { return sandbox_->stopOffice(); }
  // Stops the office and removes the sandbox.
  void shutDown();

 private:
  TestOffice();
  std::optional<test::OfficeSandbox> sandbox_;
  office::OfficeOptions options_;
  std::string tempDir_;
};


// The cases that need root to set up, or those that do not. They run apart,
// so that a run without root shows the first as skipped, never as passed.
template <class Case, std::size_t N>
std::vector<Case> casesThatNeedRoot(const Case (&cases)[N], bool needsRoot) {
  std::vector<Case> out;
  for (const Case& c : cases)
    if (c.needsRoot == needsRoot) out.push_back(c);
  return out;
}

// Helpers reading a document back (direct UNO calls from the test thread).
std::string utf8(const ::rtl::OUString& text);
::rtl::OUString ou(const std::string& utf8Text);
// Paragraph texts of the body, a table counting as one element with text
// "<table>".
std::vector<std::string> bodyElements(const css::uno::Reference<css::frame::XModel>& document);
// The texts of a table cell's paragraphs.
std::vector<std::string> cellParagraphs(const css::uno::Reference<css::frame::XModel>& document,
                                        const std::string& cellName);
css::uno::Reference<css::text::XText> cellText(const css::uno::Reference<css::frame::XModel>& document,
                                               const std::string& cellName);
// Character heights of the text portions that hold text.
std::vector<float> textHeights(const css::uno::Reference<css::text::XText>& text);
// The body's paragraph i (tables not counted as paragraphs; -1 = the last).
css::uno::Reference<css::text::XTextRange> bodyParagraph(
    const css::uno::Reference<css::frame::XModel>& document, int index);
// Loads a file (not as a template) hidden, for reading back.
css::uno::Reference<css::frame::XModel> loadForReading(office::OfficeSession& session,
                                                       const std::string& path);
void closeDocument(const css::uno::Reference<css::frame::XModel>& document);
// Every document open in the office.
std::vector<css::uno::Reference<css::frame::XModel>> openDocuments(office::OfficeSession& session);
// A 30-question sheet with every question and the footer typed.
bool isWholeSheet(const css::uno::Reference<css::frame::XModel>& sheet);
void expectWholeSheet(const css::uno::Reference<css::frame::XModel>& sheet);

}  // namespace sumwick::testing
