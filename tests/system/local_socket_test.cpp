// local_socket_answers: a socket someone listens on answers; a missing one, a socket nobody
// listens on any more and a path too long for a socket address do not.
#include "system/local_socket.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// A socket listening at path until close().
class Listener {
 public:
  explicit Listener(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    listening_ = socket_ >= 0 &&
                 ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(socket_, 4) == 0;
  }
  ~Listener() { close(); }
  bool listening() const { return listening_; }
  void close() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
  }

 private:
  int socket_ = -1;
  bool listening_ = false;
};

}  // namespace

TEST(LocalSocket, AnswersWhileSomeoneListensAndNotOnceTheListenerHasGone) {
  TempDir dir;
  const std::string path = dir.path() + "/display-0";
  Listener listener(path);
  ASSERT_TRUE(listener.listening());
  EXPECT_TRUE(local_socket_answers(path));
  listener.close();  // the socket's name stays, nobody listens at it
  EXPECT_FALSE(local_socket_answers(path));
}
#endif

TEST(LocalSocket, NoSocketOrATooLongPathDoesNotAnswer) {
  TempDir dir;
  EXPECT_FALSE(local_socket_answers(dir.path() + "/none"));
  EXPECT_FALSE(local_socket_answers(dir.path() + "/" + std::string(200, 'x')));
  write_file("plain", "not a socket");
  EXPECT_FALSE(local_socket_answers(dir.path() + "/plain"));
}
