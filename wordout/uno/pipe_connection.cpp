#include "wordout/uno/pipe_connection.h"

#include "wordout/uno/office_pipes.h"

#include <mutex>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <cppuhelper/implbase1.hxx>

namespace sumwick::office {
namespace {

namespace css = ::com::sun::star;

// What the office's own pipe connector does, over a socket we checked.
class OwnPipeConnection : public ::cppu::WeakImplHelper1<css::connection::XConnection> {
 public:
  OwnPipeConnection(int fd, ::rtl::OUString description) : fd_(fd), description_(std::move(description)) {}
  ~OwnPipeConnection() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // All the bytes asked for, or fewer when the office has gone: the bridge
  // then gives up the connection.
  sal_Int32 SAL_CALL read(css::uno::Sequence<sal_Int8>& bytes, sal_Int32 count) override {
    InUse use(*this);
    if (bytes.getLength() != count) bytes.realloc(count);
    sal_Int32 done = 0;
    while (done < count) {
      const ssize_t n = ::recv(use.fd, bytes.getArray() + done, static_cast<std::size_t>(count - done), 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<sal_Int32>(n);
    }
    return done;
  }

  void SAL_CALL write(const css::uno::Sequence<sal_Int8>& bytes) override {
    InUse use(*this);
    const sal_Int8* data = bytes.getConstArray();
    std::size_t left = static_cast<std::size_t>(bytes.getLength());
    while (left > 0) {
      const ssize_t n = ::send(use.fd, data, left, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw css::io::IOException("the office has gone");
      data += n;
      left -= static_cast<std::size_t>(n);
    }
  }

  void SAL_CALL flush() override {}

  // Wakes the bridge's reader. The socket itself goes once no read or write
  // uses it any more, not with this object: a bridge that has given up the
  // connection may be kept for a long while by references to its objects.
  // Never before, so that no other file takes its number under a read.
  void SAL_CALL close() override {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    closed_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    if (users_ == 0) closeSocket();
  }

  ::rtl::OUString SAL_CALL getDescription() override { return description_; }

 private:
  // A read or a write under way.
  struct InUse {
    explicit InUse(OwnPipeConnection& c) : connection(c) {
      std::lock_guard lock(c.mutex_);
      if (c.closed_) throw css::io::IOException("the pipe is closed");
      ++c.users_;
      fd = c.fd_;
    }
    ~InUse() {
      std::lock_guard lock(connection.mutex_);
      if (--connection.users_ == 0 && connection.closed_) connection.closeSocket();
    }
    OwnPipeConnection& connection;
    int fd = -1;
  };
  void closeSocket() {
    ::close(fd_);
    fd_ = -1;
  }

  std::mutex mutex_;
  int fd_;
  int users_ = 0;
  bool closed_ = false;
  const ::rtl::OUString description_;
};

}  // namespace

css::uno::Reference<css::connection::XConnection> connectOwnPipe(const std::string& pipeName) {
  switch (pipeFile(pipeName)) {
    case PipeFile::Missing:
      throw css::connection::NoConnectException("nothing listens on the pipe");
    case PipeFile::NotOurs:
      throw NotOurPipe("someone else's file at the pipe " + pipeName);
    case PipeFile::Ours:
      break;
  }
  // In the shared folder nobody else can remove or replace a file of ours;
  // but ours may go between the look and the connect, and another take its
  // place: the listener is checked too.
  const std::string path = pipeSocketPath(pipeName);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw css::connection::NoConnectException("no socket");
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw css::connection::NoConnectException("nothing listens on the pipe");
  }
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
    ::close(fd);
    throw NotOurPipe("someone else listens on the pipe " + pipeName);
  }
  const ::rtl::OUString name = ::rtl::OStringToOUString(::rtl::OString(pipeName.c_str()), RTL_TEXTENCODING_UTF8);
  return new OwnPipeConnection(fd, "pipe,name=" + name);
}

}  // namespace sumwick::office
