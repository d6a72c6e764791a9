#pragma once
// Fields of the Windows file formats that the art program writes (bitmap, icon,
// region): little-endian whatever the machine, appended in order.

#include <QByteArray>
#include <QtEndian>

inline void append16(QByteArray& bytes, quint16 value)
{
    char field[2];
    qToLittleEndian(value, field);
    bytes.append(field, 2);
}

inline void append32(QByteArray& bytes, quint32 value)
{
    char field[4];
    qToLittleEndian(value, field);
    bytes.append(field, 4);
}
