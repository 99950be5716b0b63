/*
 * Receives one multipart form post on loopback and answers it with a fixed status and body, so
 * tests can check what a sender posted. Read buffers incoming bytes until the headers and the
 * Content-Length body are complete, keeps the request line, lets ParseForm split the body with
 * Split into parts keyed by field name, then replies and closes. All connections append to the
 * single buffer FData, so the server reads one request.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

// An HTTP server on 127.0.0.1 that reads one multipart form post and answers it with a fixed
// body. It runs on the test's own event loop, which the sender spins while it waits.
class TFormServer : public QObject {
 public:
  struct TPart {
    QByteArray Headers;
    QByteArray Body;
  };

  explicit TFormServer(QByteArray answer, int status = 200) : FAnswer(std::move(answer)), FStatus(status) {
    // No port given, so the system picks a free one; Port reports it.
    FServer.listen(QHostAddress::LocalHost);
    connect(&FServer, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = FServer.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { Read(s); });
        // Each socket deletes itself once the client has disconnected.
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }

  quint16 Port() const { return FServer.serverPort(); }
  const QByteArray& RequestLine() const { return FRequestLine; }
  // The form's parts by field name.
  const QMap<QByteArray, TPart>& Parts() const { return FParts; }

 private:
  void Read(QTcpSocket* s) {
    FData += s->readAll();
    const qsizetype headerEnd = FData.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;
    const QByteArray head = FData.left(headerEnd);
    // A missing Content-Length header reads as 0.
    const qsizetype length = Header(head, "content-length").toLongLong();
    // Example: headers ending at 100 with a length of 50 wait until 154 bytes have arrived.
    if (FData.size() < headerEnd + 4 + length) return;
    FRequestLine = head.left(head.indexOf("\r\n"));
    ParseForm(Header(head, "content-type"), FData.mid(headerEnd + 4, length));
    const QByteArray reply = "HTTP/1.1 " + QByteArray::number(FStatus) +
                             " Answer\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                             "Content-Length: " + QByteArray::number(FAnswer.size()) + "\r\n\r\n" + FAnswer;
    s->write(reply);
    s->disconnectFromHost();
  }

  // Names are matched in lower case, so callers pass them in lower case; splitting on '\n' leaves
  // a '\r' that trimmed() removes.
  static QByteArray Header(const QByteArray& head, const QByteArray& name) {
    for (const QByteArray& line : head.split('\n')) {
      const qsizetype colon = line.indexOf(':');
      if (colon > 0 && line.left(colon).trimmed().toLower() == name) return line.mid(colon + 1).trimmed();
    }
    return {};
  }

  void ParseForm(const QByteArray& contentType, const QByteArray& body) {
    const qsizetype b = contentType.indexOf("boundary=");
    if (b < 0) return;
    QByteArray boundary = contentType.mid(b + 9);
    // A quoted boundary loses its first and last characters.
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    // Pieces include the preamble before the first delimiter and the tail after the closing one;
    // those without a blank line are skipped.
    for (const QByteArray& chunk : Split(body, "--" + boundary)) {
      const qsizetype end = chunk.indexOf("\r\n\r\n");
      if (end < 0) continue;
      TPart part{chunk.left(end), chunk.mid(end + 4)};
      // The CRLF before the next delimiter belongs to the delimiter, not to the part's body.
      if (part.Body.endsWith("\r\n")) part.Body.chop(2);
      const QByteArray disposition = Header(part.Headers, "content-disposition");
      const qsizetype n = disposition.indexOf("name=\"");
      if (n < 0) continue;
      // For 'form-data; name="file"' the name is the text between name=" and the next quote, here
      // file.
      const QByteArray name = disposition.mid(n + 6, disposition.indexOf('"', n + 6) - n - 6);
      // A repeated field name replaces the earlier part.
      FParts.insert(name, part);
    }
  }

  static QList<QByteArray> Split(const QByteArray& data, const QByteArray& separator) {
    QList<QByteArray> pieces;
    qsizetype from = 0;
    // Example: "a--Xb--Xc" split on "--X" gives "a", "b" and "c"; the remainder after the last
    // separator is always added, even when empty.
    for (qsizetype at; (at = data.indexOf(separator, from)) >= 0; from = at + separator.size())
      pieces.append(data.mid(from, at - from));
    pieces.append(data.mid(from));
    return pieces;
  }

  QTcpServer FServer;
  QByteArray FAnswer;
  int FStatus;
  QByteArray FData;
  QByteArray FRequestLine;
  QMap<QByteArray, TPart> FParts;
};
