// Whether a program listens on a local (Unix-domain) stream socket: the window program asks a
// Wayland compositor this way before its toolkit tries to connect, so that it can say in one
// line that no display answers. local_socket_posix.cpp and local_socket_windows.cpp implement
// it.
#pragma once

#include <string>

// True when a connection to the socket at path could be made (and was closed again); false
// when there is no such socket, nobody listens on it, or path is too long for a socket address.
bool local_socket_answers(const std::string& path);
