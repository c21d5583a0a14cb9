// Windows has Unix-domain sockets since Windows 10 (afunix.h); the path is the system's narrow
// code page's, as the socket address takes it.
#include <winsock2.h>
#include <afunix.h>

#include <cstring>

#include "system/local_socket.h"

bool local_socket_answers(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  bool answered = false;
  const SOCKET s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (s != INVALID_SOCKET) {
    answered = ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::closesocket(s);
  }
  WSACleanup();
  return answered;
}
