/*
 * Hands out the bytes of files embedded in the program, pointing straight at the resource data
 * where it can and reading through QFile otherwise.
 */
#include "resources/resources.h"

#include <QFile>
#include <QResource>

// Made by rcc from resources/resources.qrc.
int qInitResources_resources();

namespace tarnivo {

bool registerResources() {
    static const bool registered = qInitResources_resources() != 0;
    return registered;
}

QByteArray bundledBytes(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<int>(resource.size()));
    QFile file(QString::fromLatin1(path));
    // A path that cannot be opened gives an empty array, just as an empty file does.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tarnivo
