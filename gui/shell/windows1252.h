#pragma once
// The single-byte code page of the program's files (Windows-1252). The five bytes the
// code page leaves undefined map to the control characters of the same value, so that
// every byte string survives a decode and encode unchanged.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumivia {

QString DecodeWindows1252(const QByteArray& bytes);
// Characters outside the code page become "?".
QByteArray EncodeWindows1252(const QString& text);

// True when every character of the text has a byte in the code page.
bool FitsWindows1252(const QString& text);
bool FitsWindows1252(const QStringList& lines);

// The program's text files and text records keep what the user typed: text the code page
// holds is written in it, as always; text it cannot hold (a macron of a New Zealand place
// name, a folder in another script) makes the whole file or record UTF-8 behind a byte-order
// mark, which every reader recognises.
inline constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
bool StartsWithUtf8Mark(const QByteArray& bytes);
// Code page bytes when the text fits, otherwise the mark and UTF-8.
QByteArray EncodeText(const QString& text);
// UTF-8 after a mark, code page bytes otherwise.
QString DecodeText(const QByteArray& bytes);
// Lines each ended by CR LF, in the code page when all of them fit, otherwise UTF-8 after
// one mark at the start.
QByteArray EncodeTextLines(const QStringList& lines);

// Single-byte text for the engine, which reads its job in fixed byte columns: a letter the
// code page lacks is written as its base letter ("Whangārei" as "Whangarei"), anything else
// as "?". Only the engine's own job and report see this form.
QByteArray EncodeWindows1252Folded(const QString& text);

} // namespace lumivia
