/*
 * Hashes the bytes with Qt's MD4, embedded zeros included, since the length is passed explicitly.
 */
#include "platform/md4.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace platform {

std::string md4Hex(const std::string& bytes) {
    const QByteArray data(bytes.data(), qsizetype(bytes.size()));
    return QCryptographicHash::hash(data, QCryptographicHash::Md4).toHex().toStdString();
}

} // namespace platform
