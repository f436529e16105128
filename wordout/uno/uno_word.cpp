#include "wordout/uno/uno_word.h"

#include "wordout/uno/caret.h"
#include "platform/program_folder.h"
#include "wordout/uno/office_cleanup.h"
#include "wordout/uno/office_use.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <unistd.h>

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/util/XCloseable.hpp>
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

void checkExtend(int extend) {
  if (extend != 0) throw word::AutomationError("extending the selection is not supported");
}

class UnoFont : public word::Font {
 public:
  UnoFont(std::shared_ptr<OfficeSession> session, std::shared_ptr<Caret> caret)
      : session_(std::move(session)), caret_(std::move(caret)) {}

  // Kept for the next text, which carries it into the office.
  void setSize(float points) override {
    session_->call([caret = caret_, points] { caret->setFontSize(points); });
  }

 private:
  std::shared_ptr<OfficeSession> session_;
  std::shared_ptr<Caret> caret_;
};

class UnoSelection : public word::Selection {
 public:
  UnoSelection(std::shared_ptr<OfficeSession> session, Reference<css::frame::XModel> document)
      : session_(std::move(session)), caret_(std::make_shared<Caret>(std::move(document))) {}
  ~UnoSelection() override {
    // Not waited for: a release must never hold the caller. Queued even when
    // the office stopped answering, so the sheet is not left locked once it
    // answers again.
    session_->postCleanup([caret = caret_] {
      try {
        caret->release();
      } catch (...) {
      }
    });
  }

  void moveUp(int unit, int count, int extend) override { move(unit, -count, extend, false); }
  void moveDown(int unit, int count, int extend) override { move(unit, count, extend, false); }
  void moveRight(int unit, int count, int extend) override { move(unit, count, extend, true); }

  void typeText(const std::u16string& text) override {
    session_->call([caret = caret_, s = toOUString(text)] { caret->type(s); });
  }

  std::shared_ptr<word::Font> font() override { return std::make_shared<UnoFont>(session_, caret_); }

 private:
  // count > 0 goes down (or right), count < 0 up (or left).
  void move(int unit, int count, int extend, bool horizontal) {
    checkExtend(extend);
    if (horizontal ? unit != word::wdCell : unit != word::wdParagraph && unit != word::wdScreen)
      throw word::AutomationError("unsupported move unit");
    session_->call([caret = caret_, unit, count] {
      if (unit == word::wdCell) {
        caret->moveCells(count);
      } else if (unit == word::wdScreen) {
        // A sheet is about one screen: a screen up from anywhere on it
        // reaches its start, a screen down its end.
        if (count < 0) caret->gotoDocumentStart();
        if (count > 0) caret->gotoDocumentEnd();
      } else {
        caret->moveParagraphs(count);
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
    session->callDelivering([state = application_->state_, desktop = session->desktop(), url](CallTicket& ticket) {
      Reference<css::frame::XComponentLoader> loader(desktop, UNO_QUERY_THROW);
      // marked as ours, for the clean-up should we end before it is shown
      const css::beans::PropertyValue arguments[] = {
          css::beans::PropertyValue("AsTemplate", -1, Any(true), css::beans::PropertyState_DIRECT_VALUE),
          css::beans::PropertyValue("Hidden", -1, Any(true), css::beans::PropertyState_DIRECT_VALUE),
          css::beans::PropertyValue(OUString::createFromAscii(kOwnerArgument), -1, Any(ownMark()),
                                    css::beans::PropertyState_DIRECT_VALUE)};
      auto component = loader->loadComponentFromURL(url, "_blank", 0, Sequence<css::beans::PropertyValue>(arguments, 3));
      Reference<css::frame::XModel> model(component, UNO_QUERY);
      if (!model.is()) throw word::AutomationError("the document could not be opened");
      if (!ticket.deliver()) {
        // Finished after the command gave up on it: nobody would ever show
        // this hidden, empty document, nor could the user close it.
        Reference<css::util::XCloseable>(model, UNO_QUERY_THROW)->close(true);
        return;
      }
      state->document = model;
    });
  }

  std::shared_ptr<word::Application> parent() override { return application_; }

 private:
  std::shared_ptr<UnoApplication> application_;
};

UnoApplication::UnoApplication(std::shared_ptr<OfficeSession> session, std::shared_ptr<OfficeUse> use)
    : session_(std::move(session)), state_(std::make_shared<ApplicationState>()), use_(std::move(use)) {}

void UnoApplication::setVisible(bool visible) {
  // Shown, the sheet is a document of the office like any other: the office
  // is no longer held for it, whatever this call comes to.
  struct Shown {
    UnoApplication& application;
    bool visible;
    ~Shown() {
      if (visible) application.use_.reset();
    }
  } shown{*this, visible};
  session_->call([state = state_, visible] {
    if (!state->document.is()) return;
    // A document that the office is closing (the office ending, say) may
    // have a controller but no frame, or a frame but no window left.
    Reference<css::frame::XController> controller = state->document->getCurrentController();
    Reference<css::frame::XFrame> frame = controller.is() ? controller->getFrame() : nullptr;
    Reference<css::awt::XWindow> window = frame.is() ? frame->getContainerWindow() : nullptr;
    if (window.is()) window->setVisible(visible);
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

std::shared_ptr<word::Application> UnoAutomationServer::createObject(const std::string& progId) {
  std::string id = progId;
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
  if (id != "word.application") throw word::AutomationError("invalid class string");
  forgetFinished();
  // Our own office's names are looked at for every click: someone may have
  // taken one since.
  std::optional<OfficeOptions> office = options_ ? options_ : ownOfficeOptions(programFolder().path);
  if (!office) throw word::AutomationError("no office of our own can be had");
  // In use from here until the sheet is shown: no other copy ends it
  // meanwhile, and an end under way is waited for.
  auto use = std::make_shared<OfficeUse>(
      OfficeUse::forClick(office->profileDir, std::chrono::milliseconds(office->startDeadlineMs)));
  if (session_ && session_->alive()) {
    // The office may have ended since the last sheet, or stopped answering:
    // one cheap call tells before the sheet starts.
    try {
      session_->call([context = session_->context()] { context->getServiceManager(); });
    } catch (const OfficeTimeout&) {
      retire();
      throw;
    } catch (const word::AutomationError&) {
      // gone: a new connection below
    }
  }
  if (!session_ || !session_->alive()) {
    retire();
    used_ = *office;
    try {
      session_ = OfficeSession::open(*used_);
    } catch (const OfficeTimeout&) {
      unanswered_ = true;
      throw;
    }
    try {
      session_->call([desktop = session_->desktop()] { tidyAfterGoneOwners(desktop); });
    } catch (const OfficeTimeout&) {
      retire();
      throw;
    } catch (const word::AutomationError&) {
      // what is left stays for the next connection
    }
    // The dead connection's last calls have failed meanwhile.
    forgetFinished();
  }
  return std::make_shared<UnoApplication>(session_, std::move(use));
}

void UnoAutomationServer::retire() {
  if (session_) retired_.push_back(std::move(session_));
  session_.reset();
  forgetFinished();
}

void UnoAutomationServer::forgetFinished() {
  std::erase_if(retired_, [this](const std::shared_ptr<OfficeSession>& session) {
    if (!session->idle()) return false;
    unanswered_ = unanswered_ || session->timedOut();
    return true;
  });
}

void UnoAutomationServer::setCallDeadline(int ms) {
  if (options_) options_->callDeadlineMs = ms;
  if (used_) used_->callDeadlineMs = ms;
  if (session_) session_->setCallDeadline(ms);
}

UnoAutomationServer::~UnoAutomationServer() {
  if (!used_ || !used_->endUnusedOffice) return;
  bool waiting = false;  // a call still waits for the office
  bool unanswered = unanswered_;
  for (const auto& session : retired_) {
    waiting = waiting || !session->idle();
    unanswered = unanswered || session->timedOut();
  }
  // What the latest sheet still has on its way (the release of its view)
  // takes a moment when the office answers.
  constexpr auto kLastCalls = std::chrono::milliseconds(500);
  if (session_ && session_->alive() && session_->idleWithin(kLastCalls)) {
    // An office that answers now has done what the dead connections left.
    unanswered = session_->endIfUnused() == OfficeSession::Ending::Unanswered;
  } else if (session_) {
    waiting = waiting || !session_->idle();
    unanswered = unanswered || session_->timedOut();
  }
  if (!waiting && !unanswered) return;
  handOverToCleanup(*used_);
  for (const auto& session : retired_) session->closeConnection();
  if (session_) session_->closeConnection();
}

}  // namespace sumwick::office
