#include "platform/http_stand_in.h"

#include "platform/application.h"
#include "platform/log.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace platform::http {

namespace {

constexpr const char* answerBody = R"({"status_code":200,"status_message":"OK","response":null})";
constexpr const char* refusalBody = "<html><body><h1>503 Service Unavailable</h1></body></html>";

struct StandIn {
    std::unique_ptr<QTcpServer> server;
    int requests = 0;
    bool refusing = false;
};

StandIn& standIn() {
    static StandIn s;
    return s;
}

// True once the buffer holds a whole request (headers and the body Content-Length announces).
bool wholeRequest(const QByteArray& buffer) {
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return false;
    }
    qsizetype length = 0;
    for (const QByteArray& line : buffer.left(headerEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            length = line.mid(colon + 1).trimmed().toLongLong();
        }
    }
    return buffer.size() >= headerEnd + 4 + length;
}

void answer(QTcpSocket* socket) {
    const bool refusing = standIn().refusing;
    const QByteArray body(refusing ? refusalBody : answerBody);
    const QByteArray head = refusing ? "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/html"
                                     : "HTTP/1.1 200 OK\r\nContent-Type: application/json";
    socket->write(head + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
    ++standIn().requests;
}

void accept(QTcpServer* server) {
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer] {
            buffer->append(socket->readAll());
            if (wholeRequest(*buffer)) {
                buffer->clear();
                answer(socket);
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace

std::string startStandIn() {
    ensureApplication();
    StandIn& s = standIn();
    if (!s.server) {
        auto server = std::make_unique<QTcpServer>();
        if (!server->listen(QHostAddress::LocalHost, 0)) {
            log("ERROR: startStandIn: " + server->errorString().toStdString());
            return {};
        }
        QTcpServer* raw = server.get();
        QObject::connect(raw, &QTcpServer::newConnection, raw, [raw] { accept(raw); });
        s.server = std::move(server);
    }
    return "http://127.0.0.1:" + std::to_string(s.server->serverPort()) + "/";
}

void stopStandIn() {
    standIn() = StandIn{};
}

int standInRequestCount() {
    return standIn().requests;
}

std::string standInAddress() {
    const StandIn& s = standIn();
    return s.server ? "http://127.0.0.1:" + std::to_string(s.server->serverPort()) + "/" : "";
}

void setStandInRefusing(bool refusing) {
    standIn().refusing = refusing;
}

} // namespace platform::http
