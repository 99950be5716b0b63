/*
 * Posts a translation as a multipart form made of the upload's three text fields and the file
 * itself. It then waits in a local event loop until the reply finishes, and the transfer timeout
 * ends a stalled upload. Ownership is chained: the file is a child of the form and the form a
 * child of the reply, so deleting the reply frees all three.
 */
#include "i18n/translation_sender.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {

QHttpPart TextPart(const QString& name, const QString& value) {
  QHttpPart part;
  part.setHeader(QNetworkRequest::ContentDispositionHeader,
                 QStringLiteral("form-data; name=\"%1\"").arg(name));
  part.setBody(value.toUtf8());
  return part;
}

}  // namespace

bool TTranslationSender::IsAllowedAddress(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  if (scheme != QLatin1String("http")) return false;
  const QString host = url.host();
  return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
         QHostAddress(host).isLoopback();
}

TSendResult TTranslationSender::Send(const TTranslationUpload& upload, int timeoutMs) {
  TSendResult result;
  if (!IsAllowedAddress(upload.Url)) {
    result.Error = QStringLiteral("Refusing to send to %1").arg(upload.Url.toDisplayString());
    return result;
  }
  auto file = std::make_unique<QFile>(upload.FileName);
  if (!file->open(QIODevice::ReadOnly)) {
    result.Error = file->errorString();
    return result;
  }

  auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  multiPart->append(TextPart(QStringLiteral("type"), upload.ProductName));
  multiPart->append(TextPart(QStringLiteral("version"), upload.Version));
  multiPart->append(TextPart(QStringLiteral("language"), upload.Language));
  QHttpPart filePart;
  const QString baseName = QFileInfo(upload.FileName).fileName();
  filePart.setHeader(QNetworkRequest::ContentTypeHeader,
                     QMimeDatabase().mimeTypeForFile(upload.FileName, QMimeDatabase::MatchExtension).name());
  // The name is ours ("de.lng"), but quotes would still break the header.
  filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                     QStringLiteral("form-data; name=\"file\"; filename=\"%1\"")
                         .arg(QString(baseName).remove(u'"')));
  filePart.setBodyDevice(file.get());
  file.release()->setParent(multiPart);  // the form frees the file with itself
  multiPart->append(filePart);

  QNetworkAccessManager manager;
  QNetworkRequest request(upload.Url);
  request.setTransferTimeout(timeoutMs);
  QNetworkReply* reply = manager.post(request, multiPart);
  multiPart->setParent(reply);

  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that has already finished would not signal again, so the loop runs only while the
  // reply is pending. finished also fires on error and on timeout.
  if (!reply->isFinished()) loop.exec();

  // The body is read on failure too, so the server's error page reaches the caller.
  result.Response = QString::fromUtf8(reply->readAll());
  if (reply->error() == QNetworkReply::NoError) {
    result.Ok = true;
  } else {
    result.Error = reply->errorString();
  }
  delete reply;  // and the form and file with it
  return result;
}
