/*
 * Holds one office for the whole test run: a process-wide TestOffice owns a sandbox folder and the
 * office options every test server is made with. The helpers read a document back through UNO.
 * They list body elements with each table shown as "<table>", pick paragraphs, cells and their
 * paragraph strings, and collect the character heights of non-empty portions. They also load a
 * file hidden, close documents and list open ones. main adds an environment that, after every
 * test, stops the office and checks that no child process is left a zombie.
 */
#include "test_office.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <gtest/gtest.h>
#include <osl/file.hxx>

#include "harness/uno_failure_report.h"

namespace sumwick::testing {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using ::rtl::OUString;

// The function-local static is built on first use and shared by every test. shutDown ends its
// office earlier than process exit.
TestOffice& TestOffice::instance() {
  static TestOffice office;
  return office;
}

// The sandbox is built in place inside the optional, and the options and folder are copied from
// it. The changes below apply only to the copy.
TestOffice::TestOffice() : sandbox_(std::in_place, "sumwick-uno") {
  options_ = sandbox_->options();
  tempDir_ = sandbox_->folder();
  // A fresh profile on a slow machine: generous, still bounded. The call
  // deadline is a user's bound on one call; a test's read-back makes
  // hundreds of calls in one (every cell of two sheets), and on two loaded
  // cores took more than 5 s. Tests of the deadline itself set a short one
  // while they hold the office stopped.
  options_.startDeadlineMs = 20000;
  options_.callDeadlineMs = 20000;
  // one office for every test, however many connections come and go
  options_.endUnusedOffice = false;
  options_.cleanupProgram = OFFICE_CLEANUP;
}

// Binary mode writes the bytes as given, and trunc replaces any earlier file of the same name.
std::string TestOffice::writeFile(const std::string& name, const std::string& content) const {
  std::string path = tempDir_ + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  return path;
}

// sandbox_ being empty marks an office already shut down, so a second call does nothing.
void TestOffice::shutDown() {
  if (!sandbox_) return;
  EXPECT_TRUE(stopOffice()) << "the test office did not go";
  sandbox_.reset();
  tempDir_.clear();
}

std::string utf8(const OUString& text) { return office::toUtf8(text); }

// The text is read up to its first NUL byte and decoded as UTF-8.
OUString ou(const std::string& utf8Text) {
  return ::rtl::OStringToOUString(::rtl::OString(utf8Text.c_str()), RTL_TEXTENCODING_UTF8);
}

namespace {

// Throws if the object offers no enumeration access.
Reference<css::container::XEnumeration> enumerate(const Reference<css::uno::XInterface>& x) {
  return Reference<css::container::XEnumerationAccess>(x, UNO_QUERY_THROW)->createEnumeration();
}

Reference<css::text::XText> body(const Reference<css::frame::XModel>& document) {
  return Reference<css::text::XTextDocument>(document, UNO_QUERY_THROW)->getText();
}

}  // namespace

// Returns one entry per paragraph or table, in body order. For kSmallSheet this is {"Title", "",
// "", "<table>", "Z"}.
std::vector<std::string> bodyElements(const Reference<css::frame::XModel>& document) {
  std::vector<std::string> out;
  auto items = enumerate(body(document));
  while (items->hasMoreElements()) {
    Any item = items->nextElement();
    Reference<css::text::XTextTable> table(item, UNO_QUERY);
    if (table.is())
      out.push_back("<table>");
    else
      out.push_back(utf8(Reference<css::text::XTextRange>(item, UNO_QUERY_THROW)->getString()));
  }
  return out;
}

// Tables are skipped, so the index counts paragraphs only. A negative index counts from the end.
// For kSmallSheet, 2 is the third paragraph and -1 becomes 3, which is "Z". An index out of range
// throws std::out_of_range.
Reference<css::text::XTextRange> bodyParagraph(const Reference<css::frame::XModel>& document,
                                               int index) {
  std::vector<Reference<css::text::XTextRange>> paragraphs;
  auto items = enumerate(body(document));
  while (items->hasMoreElements()) {
    Any item = items->nextElement();
    if (Reference<css::text::XTextTable>(item, UNO_QUERY).is()) continue;
    paragraphs.emplace_back(item, UNO_QUERY_THROW);
  }
  if (index < 0) index += static_cast<int>(paragraphs.size());
  return paragraphs.at(static_cast<std::size_t>(index));
}

// Only the body's first table is searched.
Reference<css::text::XText> cellText(const Reference<css::frame::XModel>& document,
                                     const std::string& cellName) {
  auto items = enumerate(body(document));
  while (items->hasMoreElements()) {
    Reference<css::text::XTextTable> table(items->nextElement(), UNO_QUERY);
    if (table.is()) return Reference<css::text::XText>(table->getCellByName(ou(cellName)), UNO_QUERY_THROW);
  }
  throw std::runtime_error("no table");
}

// One string per paragraph of the cell, so an empty cell gives {""}.
std::vector<std::string> cellParagraphs(const Reference<css::frame::XModel>& document,
                                        const std::string& cellName) {
  std::vector<std::string> out;
  auto items = enumerate(cellText(document, cellName));
  while (items->hasMoreElements())
    out.push_back(utf8(Reference<css::text::XTextRange>(items->nextElement(), UNO_QUERY_THROW)->getString()));
  return out;
}

// Empty portions are skipped, so empty paragraphs add nothing. A paragraph in two sizes adds one
// height per portion.
std::vector<float> textHeights(const Reference<css::text::XText>& text) {
  std::vector<float> out;
  auto paragraphs = enumerate(text);
  while (paragraphs->hasMoreElements()) {
    auto portions = enumerate(Reference<css::uno::XInterface>(paragraphs->nextElement(), UNO_QUERY_THROW));
    while (portions->hasMoreElements()) {
      Reference<css::text::XTextRange> portion(portions->nextElement(), UNO_QUERY_THROW);
      if (portion->getString().isEmpty()) continue;
      float height = 0;
      Reference<css::beans::XPropertySet>(portion, UNO_QUERY_THROW)->getPropertyValue("CharHeight") >>= height;
      out.push_back(height);
    }
  }
  return out;
}

// The file is opened hidden in a new frame, as a document of its own apart from any the tests made
// from it.
Reference<css::frame::XModel> loadForReading(office::OfficeSession& session, const std::string& path) {
  OUString url;
  osl::FileBase::getFileURLFromSystemPath(ou(path), url);
  const css::beans::PropertyValue arguments[] = {
      css::beans::PropertyValue("Hidden", -1, Any(true), css::beans::PropertyState_DIRECT_VALUE)};
  Reference<css::frame::XComponentLoader> loader(session.desktop(), UNO_QUERY_THROW);
  Reference<css::frame::XModel> model(
      loader->loadComponentFromURL(url, "_blank", 0, Sequence<css::beans::PropertyValue>(arguments, 1)),
      UNO_QUERY_THROW);
  return model;
}

// Closing with true passes ownership to any listener that vetoes. A null or non-closeable
// reference is left alone.
void closeDocument(const Reference<css::frame::XModel>& document) {
  Reference<css::util::XCloseable> closeable(document, UNO_QUERY);
  if (closeable.is()) closeable->close(true);
}

// Components that are not models, such as non-document frames, are left out.
std::vector<Reference<css::frame::XModel>> openDocuments(office::OfficeSession& session) {
  std::vector<Reference<css::frame::XModel>> documents;
  auto items = session.desktop()->getComponents()->createEnumeration();
  while (items->hasMoreElements()) {
    Reference<css::frame::XModel> model(items->nextElement(), UNO_QUERY);
    if (model.is()) documents.push_back(model);
  }
  return documents;
}

// Checks 30 cells, columns A to E of the six odd rows, for exactly one non-empty paragraph each.
// The last body element, the footer, must not be empty either.
bool isWholeSheet(const Reference<css::frame::XModel>& sheet) {
  for (int row = 1; row <= 11; row += 2)
    for (char col = 'A'; col <= 'E'; ++col) {
      auto texts = cellParagraphs(sheet, std::string(1, col) + std::to_string(row));
      if (texts.size() != 1 || texts[0].empty()) return false;
    }
  return !bodyElements(sheet).back().empty();
}

// ASSERT_TRUE returns from this function only, and skips the content check for a null sheet.
void expectWholeSheet(const Reference<css::frame::XModel>& sheet) {
  ASSERT_TRUE(sheet.is());
  EXPECT_TRUE(isWholeSheet(sheet)) << "a question or the footer is missing";
}

namespace {

class OfficeEnvironment : public ::testing::Environment {
 public:
  // Runs once after all tests. The office is stopped first, so its processes have ended before the
  // scan.
  void TearDown() override {
    TestOffice::instance().shutDown();
    // nothing of ours may be left unreaped
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string pid, name, state, ppid;
      // Entries of /proc without a readable stat, such as non-process entries, are passed over.
      if (!(stat >> pid >> name >> state >> ppid)) continue;
      EXPECT_FALSE(ppid == std::to_string(::getpid()) && state == "Z") << "zombie child " << pid;
    }
  }
};

}  // namespace

}  // namespace sumwick::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Set up after gtest has read its flags and before any test runs.
  sumwick::test::reportUnoExceptions();
  ::testing::AddGlobalTestEnvironment(new sumwick::testing::OfficeEnvironment);
  const int failed = RUN_ALL_TESTS();
  // A run that skipped a test did not test everything it was asked to.
  if (failed == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0) return 77;
  return failed;
}
