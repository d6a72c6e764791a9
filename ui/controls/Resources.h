#pragma once
// Reading the art built into the program.

#include <QByteArray>
#include <QFile>
#include <QString>

// The bytes of a built-in file, or nothing if there is no such file.
inline QByteArray resourceBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
