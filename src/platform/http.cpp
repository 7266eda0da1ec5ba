#include "platform/http.h"

#include "platform/application.h"
#include "platform/guard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>
#include <memory>

namespace platform::http {

namespace {

int requestTimeoutMs = 30000;
int pending = 0;
// An answer that grows past this is cut off: a service that never stops sending must not fill
// the memory.
constexpr qint64 maxAnswerBytes = qint64(8) << 20;

QNetworkAccessManager& manager() {
    // Lives until the process ends; replies are parented to it.
    static QNetworkAccessManager* shared = new QNetworkAccessManager();
    return *shared;
}

Outcome outcomeOf(QNetworkReply* reply, const std::string& url, bool tooLarge) {
    Outcome o;
    o.url = url;
    if (tooLarge) {
        o.isError = true;
        o.error = "the answer is larger than " + std::to_string(maxAnswerBytes) + " bytes";
        return o;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) { // a response arrived, whatever its status
        o.status = status.toInt();
        o.body = reply->readAll().toStdString();
        return o;
    }
    o.isError = true;
    o.error = reply->errorString().toStdString();
    return o;
}

} // namespace

nlohmann::json Outcome::toJson() const {
    return {{"url", url},
            {"isError", isError},
            {"status", status},
            {"response", body},
            {"error", error}};
}

void post(const std::string& url, const Headers& headers, const std::string& body,
          Handler handler) {
    ensureApplication();
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    for (const auto& [name, value] : headers) {
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    request.setTransferTimeout(requestTimeoutMs);
    // A redirect is the service's answer, not an order to send the body (and its token) on.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager().post(request, QByteArray::fromStdString(body));
    ++pending;
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, tooLarge]() {
        if (!*tooLarge && reply->bytesAvailable() > maxAnswerBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, url, handler, tooLarge]() {
        --pending;
        const Outcome outcome = outcomeOf(reply, url, *tooLarge);
        reply->deleteLater();
        if (handler) {
            guarded("answer handler", [&] { handler(outcome); });
        }
    });
}

void setTimeoutMs(int milliseconds) {
    requestTimeoutMs = milliseconds > 0 ? milliseconds : 0;
}

int pendingCount() {
    return pending;
}

bool waitForPending(int maxMs) {
    QElapsedTimer timer;
    timer.start();
    while (pending > 0 && timer.elapsed() < maxMs) {
        processPendingEvents();
        if (pending > 0) {
            QThread::msleep(1);
        }
    }
    return pending == 0;
}

} // namespace platform::http
