// A listener on 127.0.0.1 that answers nobody: it only notes who came, for tests of a program
// that must make no connection.
#pragma once

#include <gio/gio.h>

#include <string>
#include <vector>

namespace window_test {

class LoopbackListener {
 public:
  // On a port the system picks; throws std::runtime_error.
  LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  ~LoopbackListener();

  int port() const { return port_; }
  // Every connection made so far, each by the first line its peer sent ("GET /img HTTP/1.1"),
  // or by how many bytes it sent when they are no text line (a TLS greeting), or "(nothing sent
  // yet)".
  std::vector<std::string> Connections();

 private:
  struct Peer {
    GSocket* socket;
    std::string received;
  };

  GSocket* socket_ = nullptr;
  int port_ = 0;
  std::vector<Peer> peers_;
};

}  // namespace window_test
