#pragma once
// The single-byte code page of the program's files (Windows-1252). The five bytes the
// code page leaves undefined map to the control characters of the same value, so that
// every byte string survives a decode and encode unchanged.
#include <QByteArray>
#include <QString>

namespace lumivia {

QString DecodeWindows1252(const QByteArray& bytes);
// Characters outside the code page become "?".
QByteArray EncodeWindows1252(const QString& text);

} // namespace lumivia
