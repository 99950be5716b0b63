/*
 * Serves fixed answers over HTTP/1.0 on a loopback port chosen by the system, so download tests
 * can exercise whole, chunked, stalled and dropped transfers. Each connection collects request
 * bytes until the blank line that ends the headers, takes the path from the request line and hands
 * the socket to Respond, which counts the request and feeds the body on a timer. Answers and
 * request counts are keyed by the path's bytes, so an answer must be set before its request
 * arrives.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

// A small HTTP/1.0 server on 127.0.0.1 for the update tests. Each path answers with its body,
// whole or in chunks, and may stall after some bytes as a slow server would.
class TTestHttpServer : public QObject {
 public:
  struct TAnswer {
    QByteArray Body;
    int ChunkSize = 0;   // 0: the whole body at once
    int StallAfter = -1;  // stop sending (but keep the connection) after this many bytes
    bool CloseEarly = false;  // with StallAfter: drop the connection instead of stalling
    int IntervalMs = 5;       // between chunks
  };

  TTestHttpServer() {
    // Port 0 lets the system pick a free port; Url reads it back.
    FServer.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&FServer, &QTcpServer::newConnection, this, [this] { Accept(); });
  }

  QString Url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path);
  }
  // A later call for the same path replaces the earlier answer.
  void Answer(const QString& path, const TAnswer& answer) { FAnswers[path.toUtf8()] = answer; }
  void Answer(const QString& path, const QByteArray& body) { Answer(path, TAnswer{body}); }
  int Requests(const QString& path) const { return FRequests.value(path.toUtf8()); }

 private:
  void Accept() {
    while (QTcpSocket* socket = FServer.nextPendingConnection()) {
      // Parenting the socket to the server deletes it along with the server.
      socket->setParent(this);
      // Shared so the buffer survives between readyRead calls, each of which runs a copy of the
      // lambda.
      auto request = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        if (!request->contains("\r\n\r\n")) return;
        // For "GET /a HTTP/1.0" the space-separated element 1 is "/a"; value() gives an empty path
        // when there is none.
        const QByteArray path = request->split(' ').value(1);
        // Without disconnecting, later bytes on the socket could start a second response.
        QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
        Respond(socket, path);
      });
    }
  }

  void Respond(QTcpSocket* socket, const QByteArray& path) {
    ++FRequests[path];
    if (!FAnswers.contains(path)) {
      socket->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
      socket->disconnectFromHost();
      return;
    }
    // Taken by value so the timer lambda keeps this body even if Answer is called again for the
    // path.
    const TAnswer answer = FAnswers[path];
    socket->write("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                  QByteArray::number(answer.Body.size()) + "\r\n\r\n");
    // Example: a 100-byte body with StallAfter 30 and ChunkSize 10 sends bytes 0–9, 10–19 and
    // 20–29 on three ticks, then stops with 70 bytes still owed against Content-Length 100.
    const qsizetype limit = answer.StallAfter >= 0 ? answer.StallAfter : answer.Body.size();
    const int chunk = answer.ChunkSize > 0 ? answer.ChunkSize : int(answer.Body.size());
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [=] {
      const qsizetype n = std::min<qsizetype>(chunk, limit - *sent);
      if (n > 0) socket->write(answer.Body.mid(*sent, n));
      *sent += std::max<qsizetype>(n, 0);
      if (*sent < limit) return;
      timer->stop();
      // A full body closes gracefully after pending writes; a stall with CloseEarly aborts at
      // once; a stall without it leaves the connection open.
      if (limit == answer.Body.size()) {
        socket->disconnectFromHost();
      } else if (answer.CloseEarly) {
        socket->abort();
      }
    });
    // The first bytes leave only after one interval, even when the body goes in a single chunk.
    timer->start(answer.IntervalMs);
  }

  QTcpServer FServer;
  QMap<QByteArray, TAnswer> FAnswers;
  QMap<QByteArray, int> FRequests;
};
