// Where the office's named pipes lie in the file system, and whose they are.
// The office binds a pipe as a Unix socket named OSL_PIPE_<uid>_<name> in
// /tmp (or /var/tmp when /tmp is not writable), a folder every user shares.
// Besides the pipe we name, it binds one named after its profile, through
// which a second start on the same profile hands its command line to the
// first. Anyone may put a file at either path before the office does, so the
// program uses a pipe only when its path is free or holds a socket of ours.
// The connection itself is in pipe_connection.h.
#pragma once
#include <string>

namespace sumwick::office {

// The socket path of a pipe, as the office and our connection make it; ""
// when neither /tmp nor /var/tmp is writable (the office then has no pipes).
std::string pipeSocketPath(const std::string& pipeName);

enum class PipeFile {
  Missing,  // nothing at the path: the office may bind it
  Ours,     // a socket that this user owns
  NotOurs,  // anything else: someone else's file, a link, a plain file
};
// Looked at with lstat: a link is never followed.
PipeFile pipeFile(const std::string& pipeName);

// The name of the pipe an office on this profile binds to be the only one on
// it: "SingleOfficeIPC_" and the MD5 of the profile's file URL in UTF-16, each
// byte in lower-case hex without leading zeros, as the office makes it.
std::string profilePipeName(const std::string& profileDir);

}  // namespace sumwick::office
