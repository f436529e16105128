#include "wordout/uno/office_session.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <thread>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>

#include "platform/processes.h"
#include "wordout/uno/office_cleanup.h"
#include "wordout/uno/office_use.h"
#include "wordout/uno/pipe_connection.h"

namespace sumwick::office {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

std::string toUtf8(const ::rtl::OUString& text) {
  ::rtl::OString utf8 = ::rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
  return std::string(utf8.getStr(), static_cast<std::size_t>(utf8.getLength()));
}

// A thread that runs queued jobs one after the other. It owns its queue, so
// a thread stuck in a call to a hung office can be let go of.
class CallThread {
 public:
  CallThread() : queue_(std::make_shared<Queue>()) {
    thread_ = std::thread([queue = queue_] { loop(*queue); });
  }
  ~CallThread() {
    {
      std::lock_guard lock(queue_->mutex);
      queue_->stop = true;
    }
    queue_->ready.notify_one();
    if (abandoned_)
      thread_.detach();
    else
      thread_.join();
  }
  void post(std::function<void()> job) {
    {
      std::lock_guard lock(queue_->mutex);
      queue_->jobs.push_back(std::move(job));
      ++queue_->unfinished;
    }
    queue_->ready.notify_one();
  }
  // One still in a call may never come back: it finishes its queue, if
  // ever, on its own, and is not waited for when it goes.
  void abandon() { abandoned_ = true; }
  bool idleWithin(std::chrono::milliseconds wait) const {
    std::unique_lock lock(queue_->mutex);
    return queue_->done.wait_for(lock, wait, [&] { return queue_->unfinished == 0; });
  }

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::condition_variable done;  // the last unfinished job is done
    std::deque<std::function<void()>> jobs;
    int unfinished = 0;  // queued or running
    bool stop = false;
  };
  static void loop(Queue& queue) {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(queue.mutex);
        queue.ready.wait(lock, [&] { return queue.stop || !queue.jobs.empty(); });
        if (queue.jobs.empty()) return;
        job = std::move(queue.jobs.front());
        queue.jobs.pop_front();
      }
      job();
      // What the job holds (a document's caret, say) goes before it counts
      // as done: a program that ends once its calls are done must find no
      // office reference still being let go of.
      job = nullptr;
      std::lock_guard lock(queue.mutex);
      if (--queue.unfinished == 0) queue.done.notify_all();
    }
  }

  std::shared_ptr<Queue> queue_;
  std::thread thread_;
  std::atomic<bool> abandoned_{false};
};

namespace {

Reference<css::uno::XComponentContext> localContext() {
  static Reference<css::uno::XComponentContext> context = [] {
    // without it the bootstrap finds no type library and the desktop
    // service crashes on creation
    ::setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" SUMWICK_OFFICE_PROGRAM_DIR "/fundamentalrc", 1);
    // A write to the pipe of an office that died must fail as a call, not
    // end the program.
    std::signal(SIGPIPE, SIG_IGN);
    return ::cppu::defaultBootstrap_InitialComponentContext();
  }();
  return context;
}

}  // namespace

OfficeSession::OfficeSession(OfficeOptions options)
    : options_(std::move(options)),
      thread_(std::make_shared<CallThread>()),
      callDeadlineMs_(options_.callDeadlineMs) {}

OfficeSession::~OfficeSession() {
  // Our references go before the thread is let go of: released proxies of a
  // live bridge only queue a message, those of a dead one do nothing.
  desktop_.clear();
  context_.clear();
  bridge_.clear();
}

std::shared_ptr<OfficeSession> OfficeSession::open(const OfficeOptions& options) {
  std::shared_ptr<OfficeSession> session(new OfficeSession(options));
  session->connect(true);
  return session;
}

std::shared_ptr<OfficeSession> OfficeSession::attach(const OfficeOptions& options) {
  std::shared_ptr<OfficeSession> session(new OfficeSession(options));
  session->connect(false);
  return session;
}

bool OfficeSession::idle() const { return thread_->idleWithin(std::chrono::milliseconds(0)); }

bool OfficeSession::idleWithin(std::chrono::milliseconds wait) const { return thread_->idleWithin(wait); }

void OfficeSession::callFailed() {
  try {
    throw;
  } catch (const css::lang::DisposedException& e) {
    markDead();
    throw word::AutomationError(toUtf8(e.Message));
  } catch (...) {
    rethrowAsAutomationError();
  }
}

void OfficeSession::rethrowAsAutomationError() {
  try {
    throw;
  } catch (const word::AutomationError&) {
    throw;
  } catch (const css::uno::Exception& e) {
    throw word::AutomationError(toUtf8(e.Message));
  } catch (const std::exception& e) {
    throw word::AutomationError(e.what());
  } catch (...) {
    throw word::AutomationError("unknown failure in the office");
  }
}

void OfficeSession::post(std::function<void()> job) {
  if (!alive()) throw word::AutomationError("the office connection is gone");
  thread_->post(std::move(job));
}

void OfficeSession::postCleanup(std::function<void()> job) { thread_->post(std::move(job)); }

void OfficeSession::markDead() { alive_ = false; }

void OfficeSession::giveUpWaiting() {
  timedOut_ = true;
  markDead();
  thread_->abandon();
}

void OfficeSession::closeConnection() {
  markDead();
  thread_->abandon();
  // The pipe closes: a call still waiting fails at once, and the bridge's
  // own threads end, so that none of them is still at work while the
  // process ends and its libraries go.
  if (Reference<css::lang::XComponent> bridge{bridge_, UNO_QUERY}; bridge.is()) {
    try {
      bridge->dispose();
    } catch (const css::uno::Exception&) {
    }
  }
  thread_->idleWithin(std::chrono::seconds(1));
}

OfficeSession::Ending OfficeSession::endIfUnused() {
  if (!alive() || !desktop_.is()) return Ending::Stays;
  // Only with the office to ourselves: another copy's click is about to
  // have a sheet in it.
  std::optional<OfficeUse> alone = OfficeUse::forEnd(options_.profileDir);
  if (!alone) return Ending::Stays;
  bool ending = false;
  try {
    ending = call([desktop = desktop_] {
      const Tidied office = tidyAfterGoneOwners(desktop);
      if (office.documents > 0 || office.loading) return false;
      return static_cast<bool>(desktop->terminate());  // false: refused
    });
  } catch (const OfficeTimeout&) {
    return Ending::Unanswered;  // busy or stopped: it keeps running
  } catch (const word::AutomationError&) {
    ending = !alive();  // one ending as we asked may drop the reply
  }
  if (!ending) return Ending::Stays;
  // Waited for, still to ourselves: a click that comes meanwhile waits and
  // then starts a new office, rather than meet this one half ended; and
  // what it leaves (its profile folder) can go after it.
  officeGoneWithin(options_.pipeName, options_.startDeadlineMs);
  return Ending::Ended;
}

void OfficeSession::endStartedOffice() {
  // Its processes and only they are in the session it was started in. It
  // never answered, so it cannot hold a sheet; left running it would keep
  // its profile busy (behind an error box that nobody sees, say).
  killAndWait(userProcessesInSession(officeSession_), 2000);
}

void OfficeSession::connect(bool mayStart) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(options_.startDeadlineMs);
  auto remaining = [&] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    return std::max<int>(static_cast<int>(left.count()), 1);
  };

  Reference<css::uno::XComponentContext> local;
  try {
    local = localContext();
  } catch (...) {
    markDead();
    rethrowAsAutomationError();
  }

  struct Connected {
    Reference<css::bridge::XBridge> bridge;
    Reference<css::uno::XComponentContext> context;
    Reference<css::frame::XDesktop2> desktop;
  };
  // Owns all it uses: it may outlive this call when the office hangs. A
  // connection made while an earlier one still holds the office's objects
  // shares that one's proxies, and its own bridge then goes unused: so the
  // session learns of a lost office from its calls, not from its bridge.
  auto attempt = [local, pipe = options_.pipeName] {
    auto connection = connectOwnPipe(pipe);
    auto bridge = css::bridge::BridgeFactory::create(local)->createBridge("", "urp", connection, nullptr);
    try {
      Reference<css::uno::XComponentContext> remote(
          bridge->getInstance("StarOffice.ComponentContext"), UNO_QUERY_THROW);
      return Connected{bridge, remote, css::frame::Desktop::create(remote)};
    } catch (...) {
      // A bridge that never handed out an object of the office stays, with
      // its threads and socket, as long as the office runs: let go of it.
      if (Reference<css::lang::XComponent> unused{bridge, UNO_QUERY}; unused.is()) unused->dispose();
      throw;
    }
  };

  // An office we started and that does not answer by the deadline is ended.
  auto giveUp = [&] {
    markDead();
    if (!startedOffice_) throw OfficeTimeout("the office could not be reached in time");
    endStartedOffice();
    throw word::AutomationError("the office started but never answered");
  };
  for (;;) {
    auto task = std::make_shared<std::packaged_task<Connected()>>(attempt);
    std::future<Connected> done = task->get_future();
    CallTicket ticket;  // nothing to undo: a late connection is only dropped
    post([task] { (*task)(); });
    // A running office answers within the call deadline, busy or not; one
    // we have just started gets until the start deadline.
    try {
      await(done, ticket, startedOffice_ ? remaining() : std::min<int>(callDeadlineMs_, remaining()));
    } catch (const OfficeTimeout&) {
      if (startedOffice_) giveUp();
      throw;
    }
    try {
      Connected c = done.get();
      bridge_ = c.bridge;
      context_ = c.context;
      desktop_ = c.desktop;
      return;
    } catch (const css::connection::NoConnectException&) {
      // nobody listens on the pipe yet
    } catch (const css::uno::RuntimeException&) {
      // an office going away as we reached it: try again until the deadline
      if (clock::now() >= deadline) {
        if (startedOffice_) giveUp();
        markDead();
        rethrowAsAutomationError();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    } catch (...) {
      markDead();
      rethrowAsAutomationError();
    }
    if (!mayStart) {
      markDead();
      throw word::AutomationError("no office listens on the pipe");
    }
    if (!startedOffice_) {
      try {
        officeSession_ = startOffice(options_);
      } catch (...) {
        markDead();
        rethrowAsAutomationError();
      }
      startedOffice_ = true;
    }
    if (clock::now() >= deadline) giveUp();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace sumwick::office
