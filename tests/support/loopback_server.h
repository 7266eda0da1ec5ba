// A small HTTP server on 127.0.0.1 for tests: records every request and answers as told.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Accepts HTTP connections on the loopback address, stores what arrived and sends back one
// configured kind of answer. A new connection gets its own byte buffer; incoming data is appended
// until takeRequest can cut a whole request off it, which is recorded before answer replies. The
// answer mode, its texts and the request list are shared by all connections, so a change of mode
// affects whatever is answered next. It works through Qt signals, so the thread's event loop must
// run while a client waits.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

class LoopbackServer {
  public:
    // With silence the request is still recorded but the socket stays open without a reply, so the
    // client has to time out; closeConnection drops it without sending a byte.
    enum class Answer { json200, garbage500, redirect, closeConnection, silence, given };

    LoopbackServer() {
        server_ = std::make_unique<QTcpServer>();
        // Port 0 lets the system pick a free port, which port() reports afterwards. Check
        // listening() first, because the result of listen is not kept here.
        server_->listen(QHostAddress::LocalHost, 0);
        // The lambda holds this, so the object must stay at the same address while the server
        // lives.
        QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(),
                         [this] { acceptAll(); });
    }

    bool listening() const { return server_->isListening(); }
    int port() const { return server_->serverPort(); }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port()) + "/"; }
    void answerWith(Answer answer) { answer_ = answer; }
    // Replaces the body alone and leaves the mode as it is. json200 and given both send body_, so
    // a body set through respondWith is also what a later json200 sends.
    void answerBody(const std::string& body) { body_ = body; }
    // Every request answered with this status line ("400 Bad Request"), type and body.
    void respondWith(const std::string& status, const std::string& type, const std::string& body) {
        answer_ = Answer::given;
        status_ = status;
        type_ = type;
        body_ = body;
    }
    void redirectTo(const std::string& location) {
        answer_ = Answer::redirect;
        location_ = location;
    }
    const std::vector<RecordedRequest>& requests() const { return requests_; }
    // Forgets the recorded requests only; the answer mode and its texts stay.
    void clear() { requests_.clear(); }

  private:
    void acceptAll() {
        // One newConnection signal may stand for several waiting clients, so the queue is drained
        // until it returns null.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            // The buffer is shared with the lambda because a request can arrive over several
            // readyRead signals; it goes away with the socket's connection.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (takeRequest(*buffer)) {
                    answer(socket);
                }
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // Parses one whole request off the buffer; false while it is incomplete.
    bool takeRequest(QByteArray& buffer) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            return false;
        }
        // Splitting at the line feed leaves a carriage return on the lines, which the trimmed()
        // calls below remove.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0).toStdString();
        request.path = first.value(1).toStdString();
        // Stays 0 without a Content-Length header or when its value is not a number, so such a
        // request ends at the blank line.
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0) {
                continue;
            }
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            // A repeated header overwrites the earlier one, so the last value is kept.
            request.headers[name.toStdString()] = value.toStdString();
            if (name == "content-length") {
                length = value.toLongLong();
            }
        }
        // The 4 is the blank-line separator. For "POST /a HTTP/1.1" with only "Content-Length: 2",
        // headerEnd is 35 and 41 bytes are needed. Until then the buffer is left untouched and
        // parsed again from the start.
        if (buffer.size() < headerEnd + 4 + length) {
            return false;
        }
        request.body = buffer.mid(headerEnd + 4, length).toStdString();
        buffer.remove(0, headerEnd + 4 + length);
        requests_.push_back(request);
        return true;
    }

    void answer(QTcpSocket* socket) {
        switch (answer_) {
        case Answer::json200:
            reply(socket, "200 OK", "application/json", body_);
            return;
        case Answer::garbage500:
            reply(socket, "500 Internal Server Error", "text/plain", "<<not json>>");
            return;
        case Answer::redirect:
            reply(socket, "307 Temporary Redirect", "text/plain", "", "Location: " + location_);
            return;
        case Answer::closeConnection:
            socket->abort();
            return;
        case Answer::silence:
            return;
        case Answer::given:
            reply(socket, status_.c_str(), type_.c_str(), body_);
            return;
        }
    }

    static void reply(QTcpSocket* socket, const char* status, const char* type,
                      const std::string& body, const std::string& extraHeader = {}) {
        QByteArray out =
            QByteArray("HTTP/1.1 ") + status + "\r\nContent-Type: " + type +
            (extraHeader.empty() ? "" : "\r\n" + QByteArray::fromStdString(extraHeader)) +
            "\r\nContent-Length: " + QByteArray::number(qsizetype(body.size())) +
            "\r\nConnection: close\r\n\r\n" + QByteArray::fromStdString(body);
        socket->write(out);
        // Closes only after the pending bytes are written, unlike the abort() used for
        // closeConnection.
        socket->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> server_;
    Answer answer_ = Answer::json200;
    std::string location_;
    std::string status_;
    std::string type_;
    std::string body_ = R"({"status_code":200,"status_message":"OK","response":null})";
    std::vector<RecordedRequest> requests_;
};

} // namespace testing_support
