// Word's automation objects over LibreOffice Writer. "Word.Application" is a
// connection to the office (started when it does not run yet); Documents.Add
// makes a new untitled document from the template, hidden until Visible; the
// Selection walks the document's paragraphs and table cells as Word's caret
// does for the moves the sheet uses.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <com/sun/star/frame/XModel.hpp>

#include "wordout/uno/office_process.h"
#include "wordout/uno/office_session.h"
#include "wordout/word_automation.h"

namespace sumwick::office {

struct ApplicationState;

class UnoAutomationServer : public word::AutomationServer {
 public:
  // The program's own office (ownOfficeOptions in the program's folder),
  // looked up whenever a connection is needed, so a run without a sheet
  // makes no folder. Without a folder no office is started at all.
  UnoAutomationServer() = default;
  explicit UnoAutomationServer(OfficeOptions options) : options_(std::move(options)) {}
  // The program lets go of the office as Word's last user would: one that
  // holds no document is asked to end (options.endUnusedOffice). What a call
  // still waiting for the office would have finished, or an office that did
  // not answer, is handed to the clean-up program (office_cleanup.h).
  ~UnoAutomationServer() override;
  // "Word.Application": a connection to the office on our pipe, reused while
  // it lives; a dead one is replaced, starting a new office when needed. A
  // new connection first tidies what ended programs left in the office. The
  // click holds the office in use until its sheet is shown (office_use.h).
  std::shared_ptr<word::Application> createObject(const std::string& progId) override;

  // The connection the latest Application uses (null before the first).
  std::shared_ptr<OfficeSession> session() const { return session_; }
  // The office of the latest connection (none before the first), for a
  // program that ends at once and hands it to the clean-up program itself.
  const std::optional<OfficeOptions>& officeInUse() const { return used_; }
  // For the calls from now on, on this connection and the next ones. Tests
  // shorten it while they hold the office stopped.
  void setCallDeadline(int ms);

 private:
  // The current connection is dead; kept while a call of it still waits.
  void retire();
  // Lets go of the dead connections whose calls are all done: their threads
  // and sockets go with them.
  void forgetFinished();

  std::optional<OfficeOptions> options_;  // given; else our own office's, looked up at each connection
  std::optional<OfficeOptions> used_;     // those of the latest connection
  std::shared_ptr<OfficeSession> session_;
  std::vector<std::shared_ptr<OfficeSession>> retired_;  // dead, with a call still waiting
  bool unanswered_ = false;  // a connection was not answered in time
};

class OfficeUse;

class UnoApplication : public word::Application, public std::enable_shared_from_this<UnoApplication> {
 public:
  // `use` holds the office in use for the click until its sheet is shown.
  UnoApplication(std::shared_ptr<OfficeSession> session, std::shared_ptr<OfficeUse> use);
  void setVisible(bool visible) override;
  std::shared_ptr<word::Documents> documents() override;
  std::shared_ptr<word::Selection> selection() override;

  // The document the latest Documents.Add made (null before it).
  css::uno::Reference<css::frame::XModel> activeDocument();
  const std::shared_ptr<OfficeSession>& session() const { return session_; }

 private:
  friend class UnoDocuments;
  std::shared_ptr<OfficeSession> session_;
  // read and written on the session's call thread only
  std::shared_ptr<ApplicationState> state_;
  std::shared_ptr<OfficeUse> use_;
};

}  // namespace sumwick::office
