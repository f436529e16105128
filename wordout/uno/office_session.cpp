#include "wordout/uno/office_session.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <thread>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>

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

// Marks the session dead when its bridge goes (the office died or closed
// the pipe).
class BridgeListener : public ::cppu::WeakImplHelper1<css::lang::XEventListener> {
 public:
  explicit BridgeListener(std::shared_ptr<std::atomic<bool>> alive) : alive_(std::move(alive)) {}
  void SAL_CALL disposing(const css::lang::EventObject&) override { alive_->store(false); }

 private:
  std::shared_ptr<std::atomic<bool>> alive_;
};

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

void OfficeSession::markDead() { alive_->store(false); }

void OfficeSession::onTimeout() {
  markDead();
  thread_->abandon();
  // A hung office would also hang the next start on its profile, which hands
  // over to it: the office on our pipe is ours, so it goes. Its connection
  // closes with it, which frees the call thread.
  killAndWait(findOfficeProcesses(options_.pipeName), 2000);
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

  const ::rtl::OUString pipe = ::rtl::OStringToOUString(
      ::rtl::OString(options_.pipeName.c_str()), RTL_TEXTENCODING_UTF8);
  struct Connected {
    Reference<css::bridge::XBridge> bridge;
    Reference<css::uno::XComponentContext> context;
    Reference<css::frame::XDesktop2> desktop;
    std::shared_ptr<std::atomic<bool>> alive;  // false once this bridge goes
  };
  // owns all it uses: it may outlive this call when the office hangs
  auto attempt = [local, pipe] {
    auto alive = std::make_shared<std::atomic<bool>>(true);
    auto connection =
        css::connection::Connector::create(local)->connect("pipe,name=" + pipe);
    auto bridge = css::bridge::BridgeFactory::create(local)->createBridge("", "urp", connection, nullptr);
    Reference<css::lang::XComponent>(bridge, UNO_QUERY_THROW)
        ->addEventListener(new BridgeListener(alive));
    Reference<css::uno::XComponentContext> remote(
        bridge->getInstance("StarOffice.ComponentContext"), UNO_QUERY_THROW);
    return Connected{bridge, remote, css::frame::Desktop::create(remote), alive};
  };

  for (;;) {
    auto task = std::make_shared<std::packaged_task<Connected()>>(attempt);
    std::future<Connected> done = task->get_future();
    post([task] { (*task)(); });
    await(done, remaining());
    try {
      Connected c = done.get();
      bridge_ = c.bridge;
      context_ = c.context;
      desktop_ = c.desktop;
      alive_ = c.alive;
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
      onTimeout();
      throw word::AutomationError("the office could not be reached in time");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace sumwick::office
