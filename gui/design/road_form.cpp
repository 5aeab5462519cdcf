#include "road_form.h"

#include "rtable_block.h"
#include "run_luminaires.h"
#include "safe_write.h"
#include "text_fields.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumivia {

namespace en = engine::en13201;

namespace {

// The road file's key behind each field (the spacing's three fields share "spacing").
const char* KeyOf(RoadField field)
{
    switch (field) {
    case RoadField::Class: return "class";
    case RoadField::Lanes: return "lanes";
    case RoadField::LaneWidth: return "lane_width";
    case RoadField::Verge: return "verge";
    case RoadField::Surface: return "surface";
    case RoadField::Arrangement: return "arrangement";
    case RoadField::Spacing:
    case RoadField::Upto:
    case RoadField::Increment: return "spacing";
    case RoadField::Height: return "height";
    case RoadField::Overhang: return "overhang";
    case RoadField::Tilt: return "tilt";
    case RoadField::ITable: return "itable";
    case RoadField::Flux: return "flux";
    case RoadField::MaintenanceFactor: return "maintenance_factor";
    case RoadField::Count: break;
    }
    return "";
}

QString Range(RoadField field)
{
    return QString::fromUtf8(en::KeyRange(KeyOf(field)).data(),
                             static_cast<qsizetype>(en::KeyRange(KeyOf(field)).size()));
}

RoadFieldsCheck Refused(RoadField field, const QString& takes)
{
    RoadFieldsCheck check;
    check.Field = field;
    check.Problem = RoadFieldCaption(field) + QStringLiteral(": ") + takes;
    return check;
}

// A number as the road file reads one: no blanks, no leading "+", finite.
std::optional<double> NumberOf(const QString& text)
{
    if (text.isEmpty() || text.startsWith(u'+') || text != text.trimmed())
        return std::nullopt;
    return PlainNumber(text);
}

QString NumberText(double value)
{
    return QString::number(value, 'g', 15);
}

QString RoadPath(const QString& appPath)
{
    return appPath + kRememberedRoadName;
}

QString RTablePath(const QString& appPath)
{
    return appPath + kRTableFileName;
}

// Reads the remembered road as lumivia-calc reads a road file: IES and EULUMDAT files
// converted while `tables` lives.
RoadInputsRead LoadRemembered(const QString& appPath, ConvertedTables& tables)
{
    const ITableOpener opener = [&tables](const QString& path, QString& problem) {
        const ConvertedTables::Opened opened = tables.Open(path);
        problem = opened.problem;
        return opened.table;
    };
    return LoadRoadInputs(QFileInfo(RoadPath(appPath)).absoluteFilePath(), RTablePath(appPath), opener);
}

} // namespace

QString RoadFieldCaption(RoadField field)
{
    switch (field) {
    case RoadField::Class: return QStringLiteral("Lighting Class");
    case RoadField::Lanes: return QStringLiteral("Number of Lanes");
    case RoadField::LaneWidth: return QStringLiteral("Lane Width");
    case RoadField::Verge: return QStringLiteral("Verge");
    case RoadField::Surface: return QStringLiteral("Road Surface");
    case RoadField::Arrangement: return QStringLiteral("Arrangement");
    case RoadField::Spacing: return QStringLiteral("Spacing");
    case RoadField::Upto: return QStringLiteral("Spacing Upto");
    case RoadField::Increment: return QStringLiteral("Spacing Increment");
    case RoadField::Height: return QStringLiteral("Mounting Height");
    case RoadField::Overhang: return QStringLiteral("Overhang");
    case RoadField::Tilt: return QStringLiteral("Tilt");
    case RoadField::ITable: return QStringLiteral("I-Table");
    case RoadField::Flux: return QStringLiteral("Lamp Flux");
    case RoadField::MaintenanceFactor: return QStringLiteral("Maintenance Factor");
    case RoadField::Count: break;
    }
    return QString();
}

QStringList RoadClassNames()
{
    QStringList names;
    for (int n = 1; n <= 6; ++n)
        names << QStringLiteral("M%1").arg(n);
    for (int n = 0; n <= 5; ++n)
        names << QStringLiteral("C%1").arg(n);
    for (int n = 1; n <= 6; ++n)
        names << QStringLiteral("P%1").arg(n);
    return names;
}

QStringList RoadSurfaceNames()
{
    return {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("R4")};
}

QStringList RoadArrangementNames()
{
    QStringList names;
    for (en::Arrangement a : {en::Arrangement::SingleLeft, en::Arrangement::SingleRight, en::Arrangement::Opposite,
                              en::Arrangement::Staggered})
        names << QString::fromLatin1(en::ArrangementName(a).data(), static_cast<qsizetype>(en::ArrangementName(a).size()));
    return names;
}

RoadFieldTexts FieldsOfRoad(const en::Road& road)
{
    RoadFieldTexts f;
    f[RoadField::Class] = QString::fromStdString(en::ClassName(road.Class));
    f[RoadField::Lanes] = QString::number(road.Lanes);
    f[RoadField::LaneWidth] = NumberText(road.LaneWidth);
    f[RoadField::Verge] = NumberText(road.Verge);
    f[RoadField::Surface] = QStringLiteral("R%1").arg(road.Surface);
    f[RoadField::Arrangement] = RoadArrangementNames().value(static_cast<int>(road.Layout));
    f[RoadField::Spacing] = NumberText(road.Spacing.From);
    if (road.Spacing.Step > 0.0) {
        f[RoadField::Upto] = NumberText(road.Spacing.Upto);
        f[RoadField::Increment] = NumberText(road.Spacing.Step);
    }
    f[RoadField::Height] = NumberText(road.Height);
    f[RoadField::Overhang] = NumberText(road.Overhang);
    f[RoadField::Tilt] = NumberText(road.Tilt);
    f[RoadField::ITable] = QString::fromStdString(road.ITable);
    f[RoadField::Flux] = NumberText(road.Flux);
    f[RoadField::MaintenanceFactor] = NumberText(road.MaintenanceFactor);
    return f;
}

RoadFieldsCheck CheckRoadFields(const RoadFieldTexts& given)
{
    RoadFieldTexts f = given;
    for (QString& text : f.Texts)
        text = text.trimmed();

    // The spacing's three fields make the road file's one value; each is named on its own.
    const std::optional<double> from = NumberOf(f[RoadField::Spacing]);
    if (!from || *from <= 0.0)
        return Refused(RoadField::Spacing, Range(RoadField::Spacing));
    QString spacing = f[RoadField::Spacing];
    if (!f[RoadField::Upto].isEmpty()) {
        const std::optional<double> upto = NumberOf(f[RoadField::Upto]);
        if (!upto || *upto < *from)
            return Refused(RoadField::Upto, QStringLiteral("empty for one spacing, or not below the Spacing"));
        const std::optional<double> step = NumberOf(f[RoadField::Increment]);
        if (!step || *step <= 0.0)
            return Refused(RoadField::Increment, QStringLiteral("above 0 m, with a Spacing Upto"));
        spacing += u'-' + f[RoadField::Upto] + u'/' + f[RoadField::Increment];
    }

    // The rest as the road file reader takes them, in the form's order.
    const RoadField order[] = {RoadField::Class,    RoadField::Lanes,        RoadField::LaneWidth,
                               RoadField::Verge,    RoadField::Surface,      RoadField::Arrangement,
                               RoadField::Spacing,  RoadField::Height,       RoadField::Overhang,
                               RoadField::Tilt,     RoadField::ITable,       RoadField::Flux,
                               RoadField::MaintenanceFactor};
    QString text = QStringLiteral("standard = EN 13201\n");
    for (RoadField field : order) {
        const QString value = field == RoadField::Spacing ? spacing : f[field];
        if (value.contains(u'\n'))
            return Refused(field, Range(field));
        text += QString::fromLatin1(KeyOf(field)) + QStringLiteral(" = ") + value + u'\n';
    }
    const QByteArray bytes = text.toUtf8();
    const en::RoadRead read = en::ReadRoadText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!read.Ok) {
        RoadField field = RoadField::Class;
        for (RoadField candidate : order)
            if (read.Key == KeyOf(candidate)) {
                field = candidate;
                break;
            }
        return Refused(field, Range(field));
    }
    RoadFieldsCheck check;
    check.Passed = true;
    check.Road = read.Value;
    return check;
}

QString RebasedITable(const QString& itable, const QString& fromFolder, const QString& toFolder)
{
    if (itable.isEmpty())
        return itable;
    const QString full = QFileInfo(itable).isAbsolute() ? itable : QDir(fromFolder).filePath(itable);
    return QDir::fromNativeSeparators(QDir(toFolder).relativeFilePath(QDir::cleanPath(full)));
}

QString ShownITable(const QString& itable, const QString& fromFolder, const QString& toFolder)
{
    const QString rebased = RebasedITable(itable, fromFolder, toFolder);
    if (!rebased.startsWith(QStringLiteral("../")))
        return rebased;
    return QDir::fromNativeSeparators(QDir::cleanPath(QDir(toFolder).absoluteFilePath(rebased)));
}

RoadFileRead ReadRoadFile(const QString& path, const QString& toFolder)
{
    RoadFileRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.Error = QStringLiteral("The road file '%1' cannot be read: %2").arg(path, file.errorString());
        return read;
    }
    const QByteArray bytes = file.readAll();
    const en::RoadRead road = en::ReadRoadText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!road.Ok) {
        read.Error = QStringLiteral("The road file '%1': %2").arg(path, QString::fromStdString(road.Error));
        return read;
    }
    read.Road = road.Value;
    read.Road.ITable =
        ShownITable(QString::fromStdString(road.Value.ITable), QFileInfo(path).absolutePath(), toFolder).toStdString();
    read.Ok = true;
    return read;
}

QString WriteRoadFile(const QString& path, en::Road road, const QString& fromFolder)
{
    road.ITable =
        RebasedITable(QString::fromStdString(road.ITable), fromFolder, QFileInfo(path).absolutePath()).toStdString();
    if (!ReplaceFileContents(path, QByteArray::fromStdString(en::WriteRoadText(road))))
        return QStringLiteral("The road file '%1' cannot be written.").arg(QDir::toNativeSeparators(path));
    return QString();
}

en::Road ExampleRoad()
{
    en::Road road;
    road.Class = {en::ClassFamily::M, 3};
    road.Lanes = 2;
    road.LaneWidth = 3.5;
    road.Verge = 3.5;
    road.Surface = 3;
    road.Layout = en::Arrangement::SingleRight;
    road.Spacing = {25.0, 50.0, 5.0};
    road.Height = 10.0;
    road.Overhang = 1.0;
    road.Tilt = 5.0;
    road.ITable = "Lum3.cie";
    road.Flux = 2.07;
    road.MaintenanceFactor = 0.8;
    return road;
}

en::Road RememberedRoad(const QString& appPath)
{
    const QString path = RoadPath(appPath);
    if (QFileInfo::exists(path))
        if (const RoadFileRead read = ReadRoadFile(path, QFileInfo(path).absolutePath()); read.Ok)
            return read.Road;
    return ExampleRoad();
}

namespace {

// The road kept as the remembered road, then read back as lumivia-calc reads a road file.
RoadInputsRead SaveAndLoad(const en::Road& road, const QString& appPath, ConvertedTables& tables)
{
    if (const QString problem = WriteRoadFile(RoadPath(appPath), road, appPath); !problem.isEmpty()) {
        RoadInputsRead failed;
        failed.Error = problem;
        return failed;
    }
    return LoadRemembered(appPath, tables);
}

// Saves the road and reads it back into `run` (a calculation or a search); false, with
// run.Error, when either fails. `tables` keeps a converted I-table for the run's length.
template <typename Run>
bool Prepared(Run& run, const en::Road& road, const QString& appPath, ConvertedTables& tables)
{
    RoadInputsRead read = SaveAndLoad(road, appPath, tables);
    if (!read.Ok) {
        run.Error = read.Error;
        return false;
    }
    run.Inputs = std::move(read.Inputs);
    return true;
}

} // namespace

RoadCalculation CalculateRoad(const en::Road& road, const QString& appPath, int jobs)
{
    RoadCalculation run;
    ConvertedTables tables;
    if (!Prepared(run, road, appPath, tables))
        return run;
    run.Figures = CalculateRoadSpacings(run.Inputs, en::RangeSpacings(run.Inputs.Road.Spacing), jobs);
    run.Report = RoadReportLines(run.Inputs, run.Figures);
    run.Ok = true;
    return run;
}

RoadSearch SearchRoad(const en::Road& road, const QString& appPath, int jobs)
{
    RoadSearch run;
    ConvertedTables tables;
    if (!Prepared(run, road, appPath, tables))
        return run;
    run.Answer = SearchRoadSpacing(run.Inputs, jobs);
    const RoadSearchAnswer& a = run.Answer;
    if (a.Best)
        run.Figures.push_back(*a.Best);
    if (a.Limiting)
        run.Figures.push_back(*a.Limiting);
    std::sort(run.Figures.begin(), run.Figures.end(),
              [](const en::SpacingFigures& l, const en::SpacingFigures& r) { return l.Spacing < r.Spacing; });

    const QString className = QString::fromStdString(en::ClassName(run.Inputs.Road.Class));
    QStringList& lines = run.Report;
    lines << QStringLiteral("EN 13201 LARGEST COMPLIANT SPACING - CLASS %1").arg(className);
    lines << QStringLiteral("Searched:            %1 to %2 m by 0.1 m, %3 spacing(s) calculated")
                 .arg(QString::number(a.From / 10.0, 'f', 1), QString::number(a.Upto / 10.0, 'f', 1))
                 .arg(a.Evaluations);
    if (a.Best)
        lines << QStringLiteral("Largest compliant:   %1 m").arg(QString::number(a.Best->Spacing, 'f', 1));
    else
        lines << QStringLiteral("Largest compliant:   none: no spacing of the range complies with %1").arg(className);
    lines << QStringLiteral("Limited by:          %1")
                 .arg(a.Limiting ? FailedCriteria(*a.Limiting) : QStringLiteral("end of range"));
    lines << QString();
    lines << RoadReportLines(run.Inputs, run.Figures);
    run.Ok = true;
    return run;
}

} // namespace lumivia
