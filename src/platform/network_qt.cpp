// Requests and the stand-in service over Qt's network library (network_module.h).
#include "platform/network_module.h"

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <memory>

namespace platform::http {

namespace {

// An answer that grows past this is cut off: a service that never stops sending must not fill
// the memory.
constexpr qint64 maxAnswerBytes = qint64(8) << 20;

// Made by the first request. Qt allows its use only in the thread it was made in, so later
// requests must come from that thread too.
QNetworkAccessManager& manager() {
    // Lives until the process ends; replies are parented to it.
    static QNetworkAccessManager* shared = new QNetworkAccessManager();
    return *shared;
}

Outcome outcomeOf(QNetworkReply* reply, const std::string& url, bool tooLarge) {
    Outcome o;
    o.url = url;
    // Tested before the status: an aborted reply may already have one, and its cut-off body would
    // then pass for a full answer.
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
    // No status means that no HTTP response came, as when the connection fails. A 404 or 503 does
    // not get here: it is returned above with its status and body.
    o.isError = true;
    o.error = reply->errorString().toStdString();
    return o;
}

// Returns at once. The handlers below run later from the event loop, so they hold copies of the
// url and of `done`, not references to the caller's.
void postNow(const std::string& url, const Headers& headers, const std::string& body, int timeoutMs,
             std::function<void(const Outcome&)> done) {
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    for (const auto& [name, value] : headers) {
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    // Qt aborts the transfer when no bytes have moved for this long, which ends in `finished` like
    // other failures.
    request.setTransferTimeout(timeoutMs);
    // A redirect is the service's answer, not an order to send the body (and its token) on.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager().post(request, QByteArray::fromStdString(body));
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, tooLarge]() {
        // Nothing is read before the end, so bytesAvailable() is all that has arrived. 8388608
        // bytes still pass, and one more cuts the answer off. The flag is set before abort(),
        // which emits `finished` itself and so reaches outcomeOf() before returning.
        if (!*tooLarge && reply->bytesAvailable() > maxAnswerBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, url, done, tooLarge]() {
        const Outcome outcome = outcomeOf(reply, url, *tooLarge);
        // The reply is still emitting its signal here, so it is deleted later from the event loop.
        // The outcome is already a copy and does not need it.
        reply->deleteLater();
        done(outcome);
    });
}

constexpr const char* answerBody = R"({"status_code":200,"status_message":"OK","response":null})";
constexpr const char* refusalBody = "<html><body><h1>503 Service Unavailable</h1></body></html>";

// Holds the one server of the process, empty while nothing is served.
std::unique_ptr<QTcpServer>& standInServer() {
    static std::unique_ptr<QTcpServer> server;
    return server;
}

// True once the buffer holds a whole request (headers and the body Content-Length announces).
bool wholeRequest(const QByteArray& buffer) {
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return false;
    }
    qsizetype length = 0;
    // Splitting at the line feed leaves a carriage return at the end of a line, which trimmed()
    // removes. Names are compared in lower case, as HTTP header names ignore case.
    for (const QByteArray& line : buffer.left(headerEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            length = line.mid(colon + 1).trimmed().toLongLong();
        }
    }
    // The 4 is the blank line's own bytes: with headerEnd 60 and Content-Length 10, the request is
    // whole at 74 bytes. Without a Content-Length the headers alone are enough.
    return buffer.size() >= headerEnd + 4 + length;
}

void answer(QTcpSocket* socket, bool refusing) {
    const QByteArray body(refusing ? refusalBody : answerBody);
    const QByteArray head = refusing ? "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/html"
                                     : "HTTP/1.1 200 OK\r\nContent-Type: application/json";
    // The length is that of the body about to be sent, and the header announces the close that
    // follows. disconnectFromHost() waits until the pending bytes are written.
    socket->write(head + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

void accept(QTcpServer* server, const std::function<bool()>& nextAnswer) {
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        // A request may arrive in pieces; each connection gathers its own, in a buffer its handler
        // keeps alive.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, nextAnswer] {
            buffer->append(socket->readAll());
            if (wholeRequest(*buffer)) {
                // Emptied first, so that bytes arriving later do not get the same request answered
                // again.
                buffer->clear();
                answer(socket, nextAnswer());
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void serveOn(int listening, std::function<bool()> nextAnswer) {
    auto server = std::make_unique<QTcpServer>();
    server->setSocketDescriptor(listening);
    // The handler needs a plain pointer, as the unique_ptr is moved away below. The server is also
    // the connection's context, so the handler never outlives it. A server held from an earlier
    // call is destroyed by that move.
    QTcpServer* raw = server.get();
    QObject::connect(raw, &QTcpServer::newConnection, raw,
                     [raw, nextAnswer] { accept(raw, nextAnswer); });
    // Connections made before it was served wait in the socket's queue for the event loop.
    standInServer() = std::move(server);
}

void stopServing() {
    // The accepted sockets are children of the server, so destroying it closes them as well. With
    // no server this does nothing.
    standInServer().reset();
}

} // namespace

} // namespace platform::http

// C linkage keeps the symbol's name plain, so that it can be looked up by name, and default
// visibility exports it even from a library built with hidden symbols. The table is static, so the
// pointer holds while the library stays loaded.
extern "C" __attribute__((visibility("default"))) const platform::http::NetworkModule*
lentcalNetworkModule() {
    static const platform::http::NetworkModule module{
        &platform::http::postNow, &platform::http::serveOn, &platform::http::stopServing};
    return &module;
}
