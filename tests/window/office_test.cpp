// End to end: the program's window with the real office backend (headless,
// on a throwaway profile and pipe). A click on the generate button leaves a
// new untitled document in the office holding the sheet.
// Compiled with UTF-8 literals: the office headers need them.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>

#include "harness/office_sandbox.h"
#include "platform/desktop.h"
#include "platform/system_clock.h"
#include "window/generate_button.h"
#include "window/main_window.h"
#include "window/window_description.h"
#include "window_fixture.h"
#include "wordout/template_files.h"
#include "wordout/uno/office_process.h"
#include "wordout/uno/office_registry.h"
#include "wordout/uno/uno_word.h"

namespace sumwick::test {
namespace {

using namespace ::com::sun::star;

// Any message box here is a failure (Word missing, a refused check).
class NoDialogs : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle();
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

struct Sheet {
  std::string url, body, firstCell;
  int tables = 0;
};

Sheet readSheet(const uno::Reference<frame::XModel>& model) {
  Sheet sheet;
  sheet.url = office::toUtf8(model->getURL());
  uno::Reference<text::XTextDocument> document(model, uno::UNO_QUERY_THROW);
  sheet.body = office::toUtf8(document->getText()->getString());
  uno::Reference<text::XTextTablesSupplier> supplier(model, uno::UNO_QUERY_THROW);
  uno::Reference<container::XIndexAccess> tables(supplier->getTextTables(), uno::UNO_QUERY_THROW);
  sheet.tables = tables->getCount();
  if (sheet.tables > 0) {
    uno::Reference<text::XTextTable> table(tables->getByIndex(0), uno::UNO_QUERY_THROW);
    uno::Reference<text::XText> cell(table->getCellByName("A1"), uno::UNO_QUERY_THROW);
    sheet.firstCell = office::toUtf8(cell->getString());
  }
  return sheet;
}

TEST(EndToEnd, GenerateClickLeavesAnUntitledSheetInTheOffice) {
  // Declared first, destroyed last: the office goes after every reference into it.
  OfficeSandbox sandbox("sumwick-e2e");
  const std::string dir = sandbox.folder();
  office::OfficeOptions options = sandbox.options();
  options.program = office::findOfficeProgram();
  ASSERT_FALSE(options.program.empty()) << "no office installed";
  options.startDeadlineMs = 60000;
  options.callDeadlineMs = 20000;
  office::seedProfile(options.profileDir, options.program);

  ProgramState state;
  SystemClock clock;
  PosixDesktop desktop;
  office::OfficeRegistry registry;
  TemplateFiles templates(dir + "/templates");
  office::UnoAutomationServer server(options);
  NoDialogs noDialogs;
  noDialogs.Register();

  wxWeakRef<MainWindow> window = MainWindow::load(
      mainWindowDescription(), {state, clock, registry, templates, server, desktop, "https://www.example.com/"});
  window->Show();
  ASSERT_TRUE(waitFor([&] { return window->IsShownOnScreen(); }));
  pump(200);

  // Through the display, like the user: move onto the button and click.
  wxWindow* button = window->generateButton();
  wxUIActionSimulator sim;
  const wxRect rect = button->GetScreenRect();
  sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
  pump(100);
  sim.MouseClick();

  std::shared_ptr<office::UnoApplication> application;
  ASSERT_TRUE(waitFor(
      [&] {
        application =
            std::dynamic_pointer_cast<office::UnoApplication>(window->wordObjects().Word程序.application());
        return application && !window->wordObjects().Word文档集.holdsAnything() && state.generationStarted == 1;
      },
      90000));
  const auto model = application->activeDocument();
  ASSERT_TRUE(model.is());
  const Sheet sheet = application->session()->call([model] { return readSheet(model); });
  EXPECT_EQ(sheet.url, "") << "a new untitled document";
  EXPECT_EQ(sheet.tables, 1);
  EXPECT_NE(sheet.body.find("家长签字："), std::string::npos) << sheet.body;
  EXPECT_NE(sheet.firstCell.find("+"), std::string::npos) << sheet.firstCell;
  EXPECT_NE(sheet.firstCell.find("="), std::string::npos) << sheet.firstCell;

  window->Close();
  EXPECT_TRUE(waitFor([&] { return !window; }));
  noDialogs.Unregister();
}

}  // namespace
}  // namespace sumwick::test
