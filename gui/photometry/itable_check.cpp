#include "itable_check.h"

#include "safe_write.h"
#include "text_fields.h"
#include "text_file.h"
#include "windows1252.h"

#include <QFile>

namespace lumivia {

namespace {

constexpr int kFieldsPerLine = 17;
constexpr int kFieldWidth = 4;
constexpr int kFullLineLength = kFieldsPerLine * kFieldWidth;
// Value lines before this line number must be full; later ones (the short last line,
// anything copied along after the values) may have any length.
constexpr int kFullLinesBefore = 50;

// Only blanks make a line empty; any other character, white or not, is data.
bool IsBlankLine(const QString& line)
{
    for (const QChar c : line)
        if (c != u' ')
            return false;
    return true;
}

bool HeaderIsStandard(const QString& header)
{
    const QString flags = header.mid(4, 11);
    return flags == QLatin1String("   0   0   ") || flags == QLatin1String("   1   0   ");
}

} // namespace

void CheckForTabs(const QString& line, int& code, Notices& notices)
{
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] != u'\t')
            continue;
        notices.push_back({.title = QStringLiteral("CIE File format validation"),
                           .icon = MessageIcon::Critical,
                           .text = QStringLiteral("Faulty I-table - TAB character found at character position %1"
                                                  " in line:\n\n%2")
                                       .arg(i + 1)
                                       .arg(line)});
        code = kITableTab;
    }
}

QString ITableNotCheckedText(const QString& sourcePath, const QString& problem)
{
    return QStringLiteral("The I-table file '") + sourcePath + QStringLiteral("' could not be checked: ") + problem +
           u'.';
}

QString ITableFailureText(int code)
{
    return QStringList{QStringLiteral("Fatal Error occurred in processing selected I-Table file."),
                       code == kITableIesna
                           ? QStringLiteral("Data in file is in the IESNA format not CIE/TRAVLUM Format.")
                           : QStringLiteral("Check that the data in file is in the correct CIE/TRAVLUM Format."),
                       QStringLiteral("Exit program & check selected file or select another.")}
        .join(QStringLiteral("\n\n"));
}

Notice ITableFailureNotice(int code)
{
    return {.title = QStringLiteral("Input File Validation"), .icon = MessageIcon::Critical,
            .text = ITableFailureText(code), .beep = true};
}

QString SeparateValueLine(const QString& line, int& negativeFields)
{
    negativeFields = 0;
    QString out;
    out.reserve(kFullLineLength + kFieldsPerLine);
    for (int f = 0; f < kFieldsPerLine; ++f) {
        const QString field = line.mid(f * kFieldWidth, kFieldWidth);
        // Only a field with a minus sign can hold a negative number.
        if (field.contains(u'-') && LeadingNumber(field) < 0)
            ++negativeFields;
        if (!field.startsWith(u' '))
            out += u' ';
        out += field;
    }
    return out;
}

ITableConversion ConvertITable(const QString& sourcePath, const QString& copyPath)
{
    ITableConversion result;
    const auto diskFault = [&](QFile& file, const char* what) {
        result.problem = QStringLiteral("the working copy '") + copyPath + QStringLiteral("' could not be ") +
                         QLatin1String(what) + QStringLiteral(" (") + file.errorString() + u')';
        result.code = kITableBadLayout;
        return result;
    };
    const std::optional<QStringList> lines = ReadTextLines(sourcePath, kMaxPhotometryFileBytes);
    if (!lines) {
        result.code = kITableBadLayout;
        return result;
    }
    // Created anew and exclusively: whatever stands at the name, a planted link above all,
    // is removed rather than written through.
    QFile::remove(copyPath);
    QFile copy(copyPath);
    // Unbuffered: a write the disk refuses then carries its cause.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return diskFault(copy, "created");

    int code = kITableValid;
    bool reformat = false;
    int lineCount = 0;
    // The copy is gathered and written at once: one write a line cost a system call each, 40
    // tables' worth before a catalogue's ranking could start.
    QByteArray bytes;
    for (const QString& line : *lines) {
        ++lineCount;
        CheckForTabs(line, code, result.notices);
        if (code > 0)
            break;
        if (line.toUpper().contains(QLatin1String("TILT="))) {
            code = kITableIesna;
            break;
        }
        QString out;
        if (lineCount == 1) {
            reformat = HeaderIsStandard(line);
            out = line;
        } else {
            if (IsBlankLine(line))
                continue;
            if (reformat) {
                if (line.size() != kFullLineLength && lineCount < kFullLinesBefore)
                    reformat = false;
                int negatives = 0;
                out = SeparateValueLine(line, negatives);
                for (int i = 0; i < negatives; ++i)
                    result.notices.push_back({.title = kApplicationTitle, .icon = MessageIcon::None,
                                              .text = QStringLiteral("Negative candela value found in i-table")});
                if (negatives > 0)
                    reformat = false;
            } else {
                out = line;
            }
        }
        bytes += EncodeWindows1252(out);
        bytes += "\r\n";
    }
    if (!WriteAllBytes(copy, bytes) || !copy.flush())
        return diskFault(copy, "written");
    copy.close();
    if (!reformat && code == kITableValid)
        code = kITableBadLayout;
    result.code = code;
    return result;
}

} // namespace lumivia
