#include "rtable_block.h"

#include "format_right.h"
#include "rtable_records.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>

namespace lumivia {

namespace {

const QString kCieStandard = QStringLiteral("CIE STANDARD R");

// Values 1-17 and 18-29 of a column go on separate lines.
constexpr int kFirstLineValues = 17;

QString ValueText(std::int16_t value)
{
    return FormatRight(QStringLiteral("#000"), value);
}

} // namespace

QString RTableName(int number)
{
    if (number >= 0 && number <= 4)
        return kCieStandard + QString::number(number);
    if (number == 5)
        return QStringLiteral("NZR2 (DRY)");
    if (number >= 6 && number <= 9)
        return kCieStandard.left(13) + u'N' + QString::number(number - 5);
    if (number == 10)
        return QStringLiteral("NZN4 (DRY)");
    if (number >= 11 && number <= 15)
        return kCieStandard.left(13) + u'W' + QString::number(number - 10);
    return QStringLiteral("BEECROFT RD,SYDNEY");
}

const QStringList& RoadSurfaceList()
{
    static const QStringList list{
        QStringLiteral(" CIE R0"), QStringLiteral(" CIE R1"), QStringLiteral(" CIE R2"),
        QStringLiteral(" CIE R3"), QStringLiteral(" CIE R4"), QStringLiteral(" NZ R2"),
        QStringLiteral(" CIE N1"), QStringLiteral(" CIE N2"), QStringLiteral(" CIE N3"),
        QStringLiteral(" CIE N4"), QStringLiteral(" NZ N4"),  QStringLiteral(" CIE W1"),
        QStringLiteral(" CIE W2"), QStringLiteral(" CIE W3"), QStringLiteral(" CIE W4")};
    return list;
}

QString RoadSurfaceLabel(int number)
{
    if (number >= 0 && number < RoadSurfaceList().size())
        return RoadSurfaceList().at(number).trimmed();
    return QStringLiteral("table %1").arg(number);
}

std::optional<QStringList> RTableBlockLines(float number, const QString& rtablePath)
{
    if (!(number >= 0.0f && number <= 25.0f) || !QFileInfo(rtablePath).isFile())
        return std::nullopt;
    QFile file(rtablePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const rtables::RecordFile records = rtables::RecordsFromBytes(file.readAll().toStdString());
    const int table = static_cast<int>(std::nearbyint(number));

    QStringList lines;
    int s = records.FirstRecordOf(table);
    if (s == 0)
        return lines;
    // Records past the end of a damaged file read as zeros.
    auto record = [&](int n) {
        return n >= 1 && n <= static_cast<int>(records.Records.size()) ? records.Records[n - 1]
                                                                        : rtables::Record{};
    };
    lines << FormatRight(QStringLiteral("###.##0"), number) + QString(13, u' ') + RTableName(table);
    for (int c = 0; c < rtables::kBetaCount; ++c, s += 2) {
        const rtables::Record low = record(s);
        const rtables::Record high = record(s + 1);
        QString first;
        QString second;
        for (int row = 0; row < rtables::kEntriesPerRecord; ++row)
            (row < kFirstLineValues ? first : second) += ValueText(low[row]);
        second += ValueText(high[0]) + ValueText(high[1]);
        lines << QStringLiteral("29") << first << second;
    }
    return lines;
}

void WriteRTableBlock(QTextStream& out, float number, const QString& rtablePath,
                      std::int16_t& errorFlag)
{
    const std::optional<QStringList> lines = RTableBlockLines(number, rtablePath);
    if (!lines) {
        errorFlag = 1;
        return;
    }
    errorFlag = 0;
    for (const QString& line : *lines)
        out << line << "\r\n";
}

RTablePresence CheckRTablePresent(const QString& rtablePath, int number)
{
    if (number < 0 || number >= rtables::kTableNumbers)
        return RTablePresence::NumberOutOfRange;
    QFile file(rtablePath);
    if (!QFileInfo(rtablePath).isFile() || !file.open(QIODevice::ReadOnly))
        return RTablePresence::FileMissing;
    const rtables::RecordFile records = rtables::RecordsFromBytes(file.readAll().toStdString());
    return records.HasTable(number) ? RTablePresence::Present : RTablePresence::Absent;
}

QString MissingRTableMessage(int number)
{
    return QStringLiteral(
               "The R-table for road surface %1 (table %2) is not in the file %3, so no "
               "calculation or display can use it.\n\n"
               "If you hold the table (20 rows of 29 values of r x 10000, one row per beta "
               "angle), add it with View > R-Table > Import... or with the command:\n"
               "    lumivia-tools import-rtable %2 <table file>")
        .arg(RoadSurfaceLabel(number))
        .arg(number)
        .arg(kRTableFileName);
}

Notice MissingRTableNotice(int number)
{
    return {.title = kApplicationTitle, .icon = MessageIcon::Critical, .text = MissingRTableMessage(number)};
}

RTablePresence RequireRTable(MessageService& messages, const QString& rtablePath, int number)
{
    const RTablePresence presence = CheckRTablePresent(rtablePath, number);
    if (presence == RTablePresence::Absent)
        messages.Show(MissingRTableNotice(number));
    return presence;
}

} // namespace lumivia
