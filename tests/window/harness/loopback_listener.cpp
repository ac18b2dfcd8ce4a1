/*
 * Accepts connections on a loopback port without replying, and keeps each socket with the bytes
 * read from it so far. Nothing runs in the background: Connections() takes in whatever is waiting,
 * so what it reports for a peer can change from one call to the next.
 */
#include "loopback_listener.h"

#include <stdexcept>

namespace window_test {
namespace {

std::runtime_error Failure(const char* what, const GError* error) {
  return std::runtime_error(std::string(what) + ": " + error->message);
}

// The byte count covers everything received, not just the first line; a tab in that line is enough
// to make it no text.
std::string Described(const std::string& received) {
  if (received.empty()) return "(nothing sent yet)";
  const std::string line = received.substr(0, received.find_first_of("\r\n"));
  for (unsigned char c : line) {
    if (c < 0x20 || c >= 0x7f) return std::to_string(received.size()) + " bytes, not a text line";
  }
  return line;
}

}  // namespace

LoopbackListener::LoopbackListener() {
  g_autoptr(GError) error = nullptr;
  socket_ = g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, &error);
  if (!socket_) throw Failure("cannot make a socket", error);
  g_autoptr(GInetAddress) loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  g_autoptr(GSocketAddress) any_port = g_inet_socket_address_new(loopback, 0);
  if (!g_socket_bind(socket_, any_port, FALSE, &error) || !g_socket_listen(socket_, &error)) {
    // The destructor does not run when the constructor throws, so the socket is released here.
    g_object_unref(socket_);
    throw Failure("cannot listen on 127.0.0.1", error);
  }
  // Without this g_socket_accept would wait for a peer that may never come.
  g_socket_set_blocking(socket_, FALSE);
  g_autoptr(GSocketAddress) local = g_socket_get_local_address(socket_, nullptr);
  port_ = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(local));
}

LoopbackListener::~LoopbackListener() {
  for (Peer& peer : peers_) g_object_unref(peer.socket);
  g_object_unref(socket_);
}

std::vector<std::string> LoopbackListener::Connections() {
  while (GSocket* accepted = g_socket_accept(socket_, nullptr, nullptr)) {
    g_socket_set_blocking(accepted, FALSE);
    peers_.push_back({accepted, {}});
  }
  std::vector<std::string> connections;
  for (Peer& peer : peers_) {
    char buffer[4096];
    gssize got;
    // Stops at 0, when the peer has closed, or at -1, when nothing more is waiting or the read
    // failed. Closed peers stay in the list.
    while ((got = g_socket_receive(peer.socket, buffer, sizeof buffer, nullptr, nullptr)) > 0) {
      peer.received.append(buffer, got);
    }
    connections.push_back(Described(peer.received));
  }
  return connections;
}

}  // namespace window_test
