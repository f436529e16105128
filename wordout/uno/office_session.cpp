#include "wordout/uno/office_session.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <thread>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <cppuhelper/bootstrap.hxx>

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
    }
    queue_->ready.notify_one();
  }
  // The thread may never come back from its current job.
  void abandon() { abandoned_ = true; }

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> jobs;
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
    : options_(std::move(options)), thread_(std::make_shared<CallThread>()) {}

OfficeSession::~OfficeSession() {
  if (options_.endUnusedOffice) endIfUnused();
  // Our references go before the thread is let go of: released proxies of a
  // live bridge only queue a message, those of a dead one do nothing.
  desktop_.clear();
  context_.clear();
  bridge_.clear();
}

std::shared_ptr<OfficeSession> OfficeSession::open(const OfficeOptions& options) {
  std::shared_ptr<OfficeSession> session(new OfficeSession(options));
  session->connect();
  return session;
}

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

void OfficeSession::markDead() { alive_->store(false); }

void OfficeSession::giveUpWaiting() {
  markDead();
  thread_->abandon();
}

void OfficeSession::endIfUnused() {
  if (!alive() || !desktop_.is()) return;
  bool ending = false;
  try {
    ending = call([desktop = desktop_] {
      auto components = desktop->getComponents()->createEnumeration();
      while (components->hasMoreElements())
        if (Reference<css::frame::XModel>(components->nextElement(), UNO_QUERY).is()) return false;
      desktop->terminate();
      return true;
    });
  } catch (const OfficeTimeout&) {
    return;  // busy: it keeps running
  } catch (const word::AutomationError&) {
    ending = !alive();  // one ending as we asked may drop the reply
  }
  // Waited for, so that what it leaves (its profile folder) can go after it.
  using clock = std::chrono::steady_clock;
  const auto until = clock::now() + std::chrono::milliseconds(options_.callDeadlineMs);
  while (ending && !findOfficeProcesses(options_.pipeName).empty() && clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void OfficeSession::connect() {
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
    Reference<css::uno::XComponentContext> remote(
        bridge->getInstance("StarOffice.ComponentContext"), UNO_QUERY_THROW);
    return Connected{bridge, remote, css::frame::Desktop::create(remote)};
  };

  for (;;) {
    auto task = std::make_shared<std::packaged_task<Connected()>>(attempt);
    std::future<Connected> done = task->get_future();
    post([task] { (*task)(); });
    // A running office answers within the call deadline, busy or not; one
    // we have just started gets until the start deadline.
    await(done, startedOffice_ ? remaining() : std::min(options_.callDeadlineMs, remaining()));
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
        markDead();
        rethrowAsAutomationError();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    } catch (...) {
      markDead();
      rethrowAsAutomationError();
    }
    if (!startedOffice_) {
      try {
        startOffice(options_);
      } catch (...) {
        markDead();
        rethrowAsAutomationError();
      }
      startedOffice_ = true;
    }
    if (clock::now() >= deadline) {
      markDead();
      throw OfficeTimeout("the office could not be reached in time");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace sumwick::office
