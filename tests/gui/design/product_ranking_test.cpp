// Real products compared with the real engine: each file of a multi-file run and of a ranking
// with its own lamp flux and input power, manufacturers' IES and EULUMDAT files taken straight
// in, the energy of the largest compliant spacing, and the JSON beside the CSV.
#include "design_run.h"

#include "design_test_support.h"
#include "itable_writer.h"
#include "max_spacing_answer.h"
#include "multi_files.h"
#include "photometry_import.h"
#include "platform/qt/qt_system.h"

#include "../photometry/photometry_file_builders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace lumivia {
namespace {

struct ProductRuns : ::testing::Test {
    test::DesignApp app;
    test::RecordingProgress progress;
    SystemClock clock;
    QtProcessRunner runner{clock};
    Desktop desktop = app.desktop();
    QTemporaryDir tables;

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRAVLUM_PATH), app.state.Shell.EnginePath));
        desktop.processes = &runner;
    }
    QString Table(const QString& name) const { return QDir::toNativeSeparators(tables.filePath(name)); }

    // The rows of an in-program Australian run, with the run's records.
    std::vector<ResultRecord> Run(RunOutcome expected = RunOutcome::Completed)
    {
        std::vector<ResultRecord> records;
        DesignRunContext context{app.state, desktop, QStringLiteral("support"), &records};
        EXPECT_EQ(RunAustralianCalculation(context, progress), expected);
        return records;
    }
};

// The figures of a record without its file.
QString Figures(const ResultRecord& r)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(r.Spacing)
        .arg(r.Oncoming)
        .arg(r.Values.Lbar)
        .arg(r.Values.Uo)
        .arg(r.Values.Ul)
        .arg(r.Values.TI)
        .arg(r.Values.Esl)
        .arg(r.Values.Esr)
        .arg(r.Verdict);
}

// One table as two products of different lamp flux: each file's rows are those of an ordinary
// run of that file at its own flux, and the report and the collected results name the flux
// and power of each file. A file whose flux no place knows refuses the run before anything
// runs.
TEST_F(ProductRuns, EachFileOfAMultiFileRunRunsAtItsOwnFlux)
{
    for (const char* name : {"low.cie", "high.cie", "unknown.cie"})
        test::WriteFileLines(Table(QLatin1String(name)), test::ExampleITable());
    test::RememberLuminaire(app, Table("low.cie"), 6.85f);
    test::RememberLuminaire(app, Table("high.cie"), 13.7f, 120.0f);
    app.state.Job.JobSpacingUpto = 30;  // one spacing: the results are condensed

    // Each file alone, as the current luminaire at its flux.
    std::map<QString, QStringList> alone;
    for (const auto& [name, flux] : {std::pair{"low.cie", 6.85f}, std::pair{"high.cie", 13.7f}}) {
        app.state.Luminaire.CurrentITable = Table(QLatin1String(name));
        app.state.Luminaire.LumFlux = flux;
        for (const ResultRecord& r : Run())
            alone[QLatin1String(name)] << Figures(r);
    }
    ASSERT_EQ(alone["low.cie"].size(), 2);
    ASSERT_NE(alone["low.cie"], alone["high.cie"]);

    // Both in one multi-file run, the set's description (which names no file) having another
    // flux again.
    app.state.Luminaire.CurrentITable.clear();
    app.state.Luminaire.LumFlux = 27.0f;
    MultiFileState& multi = app.state.MultiFile;
    multi.MultiFileMode = 1;
    ASSERT_EQ(AcceptMultiFileSelection(multi, {"low.cie", "high.cie"}, tables.path()), 0);
    std::map<QString, QStringList> together;
    for (const ResultRecord& r : Run())
        together[FileTitle(r.ITablePath)] << Figures(r);
    EXPECT_EQ(together, alone);
    EXPECT_FLOAT_EQ(app.state.Luminaire.LumFlux, 27.0f);  // the description is left as it was

    const QStringList collected = test::FileLines(multi.MultiResultsPath);
    EXPECT_TRUE(collected.contains(QStringLiteral("Luminaire I-table: low.cie  (6.85 Klms, power not known)")))
        << collected.join(u'\n').toStdString();
    EXPECT_TRUE(collected.contains(QStringLiteral("Luminaire I-table: high.cie  (13.7 Klms, 120 W)")));
    EXPECT_TRUE(collected.filter(QStringLiteral("Flux and Power:")).isEmpty());
    // The last file's own report says where its figures came from.
    EXPECT_TRUE(test::FileLines(app.state.Shell.FileNames[kSpacingResultsFile])
                    .contains(QStringLiteral("       Flux and Power: 13.7 Klms (luminaires used), 120 W (luminaires used)")));

    // A file nobody described: named, and nothing runs.
    app.fake.ClearRecords();
    QFile::remove(multi.MultiResultsPath);
    QFile::remove(app.state.Shell.EngineInputPath);
    ASSERT_EQ(AcceptMultiFileSelection(multi, {"low.cie", "unknown.cie"}, tables.path()), 0);
    EXPECT_TRUE(Run(RunOutcome::Refused).empty());
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text, QStringLiteral("The calculation cannot run:\n") + UnknownFluxText(Table("unknown.cie")));
    EXPECT_FALSE(QFile::exists(multi.MultiResultsPath));
    EXPECT_FALSE(QFile::exists(app.state.Shell.EngineInputPath));
}

// lumivia-calc ranking real files: an IES file and a EULUMDAT file given straight to --itable
// rank as the I-tables the import makes of them, described with the flux and power the import
// found; the energy figures follow the power; the JSON carries the CSV's fields.
struct CalcRanking : ProductRuns {
    void SetUp() override
    {
        ProductRuns::SetUp();
        // One way, one row, 8 m: the narrower spacings comply, the widest fail.
        JobState& job = app.state.Job;
        job.JobTrafficFlow = 1;
        job.JobCarriagewayWidth = 8;
        job.JobSpacingFrom = 20;
        job.JobSpacingUpto = 45;
        job.JobSpacingStep = 1;
        test::SaveJobForCalc(app, QStringLiteral("lum.cie"));
    }
    // An IES or EULUMDAT file, and beside it the I-table the import makes of it, remembered
    // with the flux and power the import found.
    void ImportBeside(const QString& source, const QString& cie)
    {
        const PhotometryImport import = ImportPhotometry(source);
        ASSERT_EQ(import.Status, PhotometryImportStatus::Converted) << import.Error.toStdString();
        ASSERT_TRUE(WriteITableFile(cie, import.Table));
        test::RememberLuminaire(app, cie, static_cast<float>(import.LampFluxKlm()),
                                static_cast<float>(import.Source.InputWatts));
    }
    QStringList Csv(const QStringList& args)
    {
        const test::CalcRun run = test::RunCalc(app.dir.path(), QStringList{"--max-spacing", "--jobs", "2"} + args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out.split(u'\n', Qt::SkipEmptyParts);
    }
};

// The fields of a CSV line, quotes taken off.
QStringList CsvFields(const QString& line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            fields.last() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

// The line without its first field (the file as named).
QString AfterName(const QString& line)
{
    return line.mid(line.indexOf(u','));
}

TEST_F(CalcRanking, IesAndLdtStraightInRankAsTheirImportedTables)
{
    QFile::copy(QStringLiteral(SHIPPED_LUMINAIRES_DIR "/TX033306.ies"), Table("trilux.ies"));
    test::LdtFile ldt;
    ldt.flux = 9000;
    ldt.symmetry = 1;
    // A road-like spread below the horizontal, nothing above it.
    ldt.intensity = [](double, double g) { return g < 80 ? 100.0 + 60.0 * std::sin(g * 3.14159265 / 180.0) : 0.0; };
    test::WriteFileLines(Table("round.ldt"), ldt.Lines());
    ImportBeside(Table("trilux.ies"), Table("trilux.cie"));
    ImportBeside(Table("round.ldt"), Table("round.cie"));

    const QStringList lines = Csv({"--itable", Table("trilux.ies"), "--itable", Table("trilux.cie"), "--itable",
                                   Table("round.ldt"), "--itable", Table("round.cie")});
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], MaxSpacingCsvHeader());
    std::map<QString, QString> byName;
    for (const QString& line : lines.mid(1))
        byName[FileTitle(line.left(line.indexOf(u',')))] = AfterName(line);
    EXPECT_EQ(byName["trilux.ies"], byName["trilux.cie"]);
    EXPECT_EQ(byName["round.ldt"], byName["round.cie"]);
    // The TRILUX file states 66 W; at its largest compliant spacing one row gives 1000/s
    // luminaires a kilometre.
    const QStringList trilux = byName["trilux.ies"].split(u',');
    ASSERT_EQ(trilux.size(), 14);
    const double spacing = trilux[1].toDouble();
    ASSERT_GT(spacing, 0.0) << byName["trilux.ies"].toStdString();
    EXPECT_EQ(trilux[11], "66");
    EXPECT_NEAR(trilux[12].toDouble(), 1000.0 / spacing * 66.0, 0.051);
    EXPECT_NEAR(trilux[13].toDouble(), 1000.0 / spacing * 66.0 * 4.2, 0.051);
    EXPECT_EQ(byName["round.ldt"].split(u',').value(11), "50");

    // The folder as a whole: the same lines, every photometric file of it ranked.
    EXPECT_EQ(Csv({"--itable-dir", tables.path()}), lines);
}

TEST_F(CalcRanking, RankingByEnergyPutsALuminaireWithoutPowerLastAndSaysSo)
{
    test::WriteFileLines(Table("a.cie"), test::ExampleITable());
    test::WriteFileLines(Table("b.cie"), test::ExampleITable());
    test::WriteFileLines(Table("c.cie"), test::ScaledITable(1.3));
    test::RememberLuminaire(app, Table("a.cie"), 6.85f, 90.0f);
    test::RememberLuminaire(app, Table("b.cie"), 6.85f, 60.0f);
    test::RememberLuminaire(app, Table("c.cie"), 6.85f);
    const QStringList files{"--itable", Table("a.cie"), "--itable", Table("b.cie"), "--itable", Table("c.cie")};
    // Ul limits all three at one spacing: by poles they tie and stand by name.
    const QStringList byPoles = Csv(files);
    ASSERT_EQ(byPoles.size(), 4);
    for (const int i : {1, 2, 3})
        EXPECT_TRUE(byPoles[i].startsWith(Table(QStringLiteral("%1.cie").arg(QChar(u'a' + i - 1))) + ","))
            << byPoles.join(u'\n').toStdString();

    const test::CalcRun run = test::RunCalc(app.dir.path(), QStringList{"--max-spacing", "--rank-by", "energy"} + files);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    // Same table, same spacing: the lower power first; the one without power last, empty.
    EXPECT_TRUE(lines[1].startsWith(Table("b.cie") + ",")) << run.out.toStdString();
    EXPECT_TRUE(lines[2].startsWith(Table("a.cie") + ","));
    EXPECT_TRUE(lines[3].startsWith(Table("c.cie") + ","));
    EXPECT_TRUE(lines[3].endsWith(",,,"));
    EXPECT_EQ(run.err, "lumivia-calc: " + Table("c.cie") +
                           ": no input power is known for this luminaire; it is ranked last, without energy figures\n");
    const double wa = lines[2].split(u',')[12].toDouble();
    const double wb = lines[1].split(u',')[12].toDouble();
    EXPECT_NEAR(wa / wb, 1.5, 1e-3);

    // Other burning hours: the same power, the energy in proportion.
    const test::CalcRun hours =
        test::RunCalc(app.dir.path(), QStringList{"--max-spacing", "--rank-by", "power", "--burning-hours", "2100"} + files);
    ASSERT_EQ(hours.exitCode, 0) << hours.err.toStdString();
    const QStringList b = hours.out.split(u'\n', Qt::SkipEmptyParts).value(1).split(u',');
    EXPECT_EQ(b[12], lines[1].split(u',')[12]);
    EXPECT_NEAR(b[13].toDouble() * 2.0, lines[1].split(u',')[13].toDouble(), 0.2);
}

// A file whose intensities give more flux than the lamp lumens it states is named and refused
// unless the lumens policy says which lumens to take; a file without a flux refuses the ranking.
TEST_F(CalcRanking, ALampLumensChoiceAndAnUnknownFluxAreRefusedUntilSettled)
{
    test::IesFile bright;
    bright.lumens = 500;  // the intensities give about 1250 lm
    bright.candela = [](double, double v) { return v < 90 ? 200.0 : 0.0; };
    test::WriteFileLines(Table("bright.ies"), bright.Lines());
    test::WriteFileLines(Table("plain.cie"), test::ExampleITable());
    test::CalcRun run = test::RunCalc(app.dir.path(), {"--max-spacing", "--itable", Table("bright.ies")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("bright.ies: the intensities give")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("--lumens-policy")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());

    run = test::RunCalc(app.dir.path(), {"--max-spacing", "--itable", Table("plain.cie")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "lumivia-calc: " + UnknownFluxText(Table("plain.cie")) + "\n");

    // Either policy ranks the file, each with the lumens it chose as the flux.
    QStringList fluxes;
    for (const char* policy : {"stated", "luminaire"}) {
        run = test::RunCalc(app.dir.path(), {"--max-spacing", "--json", "--lumens-policy", QLatin1String(policy),
                                             "--itable", Table("bright.ies")});
        ASSERT_EQ(run.exitCode, 0) << policy << ": " << run.err.toStdString();
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        const QJsonArray ranking = json.object().value("ranking").toArray();
        ASSERT_EQ(ranking.size(), 1);
        EXPECT_DOUBLE_EQ(ranking[0].toObject().value("input_power_w").toDouble(), 60.0);
    }
}

// --json prints one document with the fields of the CSV, for an ordinary run and a ranking.
TEST_F(CalcRanking, JsonCarriesTheCsvFields)
{
    test::WriteFileLines(Table("a,b.cie"), test::ExampleITable());
    test::RememberLuminaire(app, Table("a,b.cie"), 6.85f, 60.0f);
    for (const QStringList& args : {QStringList{}, QStringList{"--max-spacing", "--itable", Table("a,b.cie")}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const test::CalcRun csv = test::RunCalc(app.dir.path(), QStringList{"--csv"} + args);
        const test::CalcRun json = test::RunCalc(app.dir.path(), QStringList{"--json"} + args);
        ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
        ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
        const QJsonObject top = document.object();
        ASSERT_EQ(top.size(), 1);
        const QJsonArray records = top.begin().value().toArray();

        QStringList csvLines = csv.out.split(u'\n', Qt::SkipEmptyParts);
        const QStringList names = csvLines.takeFirst().split(u',');
        ASSERT_EQ(records.size(), csvLines.size());
        for (qsizetype i = 0; i < csvLines.size(); ++i) {
            const QJsonObject record = records[i].toObject();
            EXPECT_EQ(record.keys().size(), names.size());
            const QStringList values = CsvFields(csvLines[i]);
            ASSERT_EQ(values.size(), names.size()) << csvLines[i].toStdString();
            for (qsizetype k = 0; k < names.size(); ++k) {
                const QJsonValue value = record.value(names[k]);
                if (values[k].isEmpty())
                    EXPECT_TRUE(value.isNull()) << names[k].toStdString();
                else if (value.isDouble())
                    EXPECT_DOUBLE_EQ(value.toDouble(), values[k].toDouble()) << names[k].toStdString();
                else
                    EXPECT_EQ(value.toString(), values[k]) << names[k].toStdString();
            }
        }
    }
}

} // namespace
} // namespace lumivia
