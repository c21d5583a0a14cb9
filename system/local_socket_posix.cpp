/*
 * Probes a Unix-domain socket by connecting once and closing at once, sending nothing.
 */
#include "system/local_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

bool local_socket_answers(const std::string& path) {
  sockaddr_un address{};
  // The path needs room for its terminating zero, which the memcpy copies along.
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  const bool answered = ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(s);
  return answered;
}
