/*
 * Lets a second start ask the running copy, over a local socket, to raise its window. The
 * constructor listens on the socket. For each connection it reads once, calls onRaise when the
 * data begins with the raise request, and then disconnects. Each socket deletes itself on
 * disconnect. AskToRaise is the client side, and SocketPathFor derives the socket path from the
 * lock file path.
 */
#include "platform/qt/instance_channel.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace flickvane {
namespace {

constexpr char kRaiseRequest[] = "raise\n";

}  // namespace

InstanceChannel::InstanceChannel(const std::string& socketPath, std::function<void()> onRaise)
    : server_(new QLocalServer(this)), onRaise_(std::move(onRaise)) {
  const QString path = QString::fromStdString(socketPath);
  // Only the same user may connect.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A copy that died left its socket behind; we hold the lock, so it is ours to replace.
  QLocalServer::removeServer(path);
  server_->listen(path);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // Only the one request is understood; anything else is dropped.
        if (socket->readAll().startsWith(kRaiseRequest) && onRaise_) onRaise_();
        socket->disconnectFromServer();
      });
    }
  });
}

InstanceChannel::~InstanceChannel() { server_->close(); }

bool InstanceChannel::AskToRaise(const std::string& socketPath, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(socketPath));
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kRaiseRequest);
  // True once the request has been written within the timeout; no reply is awaited.
  return socket.waitForBytesWritten(timeoutMs);
}

// For example, "/tmp/app.lock" gives "/tmp/app.socket", and "app" gives "app.socket".
std::string InstanceChannel::SocketPathFor(const std::string& lockFilePath) {
  std::string path = lockFilePath;
  const std::string suffix = ".lock";
  if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
    path.erase(path.size() - suffix.size());
  return path + ".socket";
}

}  // namespace flickvane
