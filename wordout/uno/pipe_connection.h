// The UNO bridge's connection to our office's pipe, made only to a socket of
// this user on which a process of this user listens: the path is checked
// with lstat before connecting, the listener's credentials after, and nothing
// is sent before both passed. Where the office's pipes lie is in
// office_pipes.h.
#pragma once
#include <stdexcept>
#include <string>

#include <com/sun/star/connection/XConnection.hpp>

namespace sumwick::office {

// Someone else's file or listener at the pipe's path.
struct NotOurPipe : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws css::connection::NoConnectException when nothing of ours listens
// there (no file, or a socket of ours left by an office that died), and
// NotOurPipe when the path or its listener is someone else's.
::com::sun::star::uno::Reference<::com::sun::star::connection::XConnection> connectOwnPipe(
    const std::string& pipeName);

}  // namespace sumwick::office
