// The report's blocks: installation description, luminance distribution pages and the
// design-table summary.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine.h"

namespace engine {

namespace {

std::string_view TextOf(const auto& field) {
    return std::string_view(field.data(), field.size());
}

// Integer part, truncated towards zero; values beyond any field stay beyond it.
long long IntegerPart(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<long long>(std::clamp(value, -1.0e12f, 1.0e12f));
}

std::string_view ArrangementName(const EngineData& data) {
    const long long n = IntegerPart(data.ArrangementNumber);
    if (n < 1 || n > kArrangementCount) return std::string_view("                    ");
    return TextOf(data.ArrangementNames[static_cast<std::size_t>(n - 1)]);
}

void WriteTitleLines(EngineData& data) {
    WriteLine(data, ReportLine().Text("1").Col(23).Text("TRAV LUM  -  AS 1158.2 (1986)").Str());
    WriteLine(data, ReportLine().Col(23).Text(std::string(29, '*')).Str());
    WriteEmptyLines(data, 1);
    WriteLine(data, ReportLine().Col(2).Text(TextOf(data.JobTitle)).Str());
    WriteLine(data, ReportLine().Col(2).Text(std::string(72, '-')).Str());
}

void WriteRoadDescription(EngineData& data) {
    WriteLine(data, " ROAD DESCRIPTION");
    WriteLine(data, " ----------------");
    WriteEmptyLines(data, 1);
    const bool dual = data.MedianWidth > 0.0f;
    WriteLine(data, ReportLine().Text(" NO. OF CARRIAGEWAYS").Col(34).I(dual ? 2 : 1, 2).Str());
    if (data.RunMode == 2) {
        WriteLine(data, ReportLine()
                            .Text(" CARRIAGEWAY WIDTH  (WK)")
                            .Col(34)
                            .F(data.CarriagewayWidth, 5, 2)
                            .Text("  M")
                            .Str());
    } else {
        WriteLine(data, ReportLine()
                            .Text(" NO. OF LANES PER CARRIAGEWAY")
                            .Col(34)
                            .I(IntegerPart(data.LaneCount), 2)
                            .Str());
        WriteLine(data, ReportLine().Text(" WIDTH OF LANE").Col(31).F(data.LaneWidth, 5, 2).Text(" M").Str());
    }
    if (dual) {
        WriteLine(data, ReportLine()
                            .Text(" WIDTH OF CENTRAL MEDIAN ")
                            .Col(31)
                            .F(data.MedianWidth, 5, 2)
                            .Text(" M")
                            .Str());
    }
    WriteEmptyLines(data, 1);
    WriteLine(data, ReportLine()
                        .Text(" REFLECTION PROPERTIES GIVEN BY R-TABLE NO")
                        .F(data.ReflectionTableNumber, 8, 3)
                        .Col(53)
                        .Text(TextOf(data.ReflectionTableName))
                        .Str());
    WriteEmptyLines(data, 2);
}

void WriteRows(EngineData& data) {
    WriteLine(data, ReportLine().Col(7).Text(" POSITION OF ROWS").Str());
    WriteLine(data, ReportLine().Col(7).Text(" RELATIVE TO LEFTHAND EDGE OF CARRIAGEWAY").Str());
    WriteEmptyLines(data, 1);
    WriteLine(data, ReportLine().Col(7).Text(" ROW NO   POSITION     C-0 PLANE").Str());
    WriteLine(data, ReportLine().Col(16).Text(" (METERS)     POINTS").Str());
    WriteEmptyLines(data, 1);
    for (int k = 1; k <= data.RowCount; ++k) {
        const LuminaireRow& row = data.Rows[static_cast<std::size_t>(k - 1)];
        WriteLine(data, ReportLine()
                            .Col(11)
                            .I(k, 1)
                            .Col(18)
                            .F(row.RowOffset, 6, 2)
                            .Col(29)
                            .Text(row.RowFacing > 0.0f ? " AWAY FROM OBSERVER" : " TOWARDS OBSERVER")
                            .Str());
    }
}

}  // namespace

void WriteInstallationReport(EngineData& data) {
    const bool design = data.RunMode == 2;
    WriteTitleLines(data);
    WriteEmptyLines(data, 2);
    WriteRoadDescription(data);

    WriteLine(data, " LIGHTING INSTALLATION");
    WriteLine(data, " ---------------------");
    WriteEmptyLines(data, 2);
    if (design) {
        WriteLine(data, ReportLine()
                            .Text(" DESIGNATED ARRANGEMENT NO")
                            .Col(29)
                            .I(IntegerPart(data.ArrangementNumber), 5)
                            .Col(53)
                            .Text(ArrangementName(data))
                            .Str());
    } else {
        WriteLine(data, ReportLine()
                            .Text(" THE INSTALLATION HAS")
                            .I(data.RowCount, 3)
                            .Text(" ROW(S) OF LUMINAIRES")
                            .Str());
    }
    WriteEmptyLines(data, 2);

    WriteLine(data, ReportLine()
                        .Col(7)
                        .Text(" LIGHT DISTRIBUTION NO")
                        .I(data.LightDistributionNumber, 5)
                        .Col(53)
                        .Text(TextOf(data.IntensityName))
                        .Str());
    WriteLine(data, ReportLine()
                        .Col(7)
                        .Text(" UPCAST ANGLE")
                        .Col(31)
                        .F(data.LuminaireUpcast, 6, 2)
                        .Text("  DEGREES")
                        .Str());
    WriteLine(data, ReportLine()
                        .Col(7)
                        .Text(" LUMINOUS FLUX OF LAMP")
                        .F(data.LampFlux, 9, 3)
                        .Text(" KILO-LUMENS")
                        .Str());
    if (design) {
        WriteLine(data, ReportLine()
                            .Col(7)
                            .Text(" FLASHED AREA")
                            .Col(32)
                            .F(data.FlashedArea, 6, 3)
                            .Text(" SQ-M")
                            .Str());
    } else {
        WriteLine(data, ReportLine()
                            .Col(7)
                            .Text(" MAINTENANCE FACTOR")
                            .Col(32)
                            .F(data.MaintenanceFactor, 6, 3)
                            .Str());
    }
    WriteLine(data, ReportLine()
                        .Col(7)
                        .Text(" MOUNTING HEIGHT")
                        .Col(31)
                        .F(data.MountingHeight, 6, 2)
                        .Text("  M")
                        .Str());
    WriteLine(data, ReportLine()
                        .Col(7)
                        .Text(" LUMINAIRE SPACING")
                        .Col(30)
                        .F(design ? data.DesignSpacing : data.Spacing, 7, 2)
                        .Text("  M")
                        .Str());
    WriteEmptyLines(data, 1);
    WriteRows(data);

    if (design) return;
    const bool staggered = std::any_of(data.Rows.begin(), data.Rows.begin() + std::clamp(data.RowCount, 0, kMaxRows),
                                       [](const LuminaireRow& row) { return row.RowStart > kFieldStart; });
    if (staggered) {
        WriteEmptyLines(data, 2);
        WriteLine(data, ReportLine().Col(7).Text(" THE ARRANGEMENT IS STAGGERED").Str());
    }
    if (data.GlareRequested != 0) {
        WriteEmptyLines(data, 2);
        WriteLine(data, " GLARE CALCULATION");
        WriteLine(data, " -----------------");
        WriteEmptyLines(data, 1);
        WriteLine(data, ReportLine()
                            .Col(7)
                            .Text("FLASHED AREA OF LUMINAIRE")
                            .Col(32)
                            .F(data.FlashedArea, 10, 3)
                            .Text("  SQ-M")
                            .Str());
        WriteLine(data, ReportLine().Col(7).Text("COLOUR FACTOR").Col(32).F(data.ColourFactor, 10, 3).Str());
        WriteEmptyLines(data, 2);
    }
}

void WriteLuminanceDistribution(EngineData& data) {
    const ObserverEntry& observer = data.Current;
    const int lines = std::min(observer.LineCount, kMaxLines);
    const int points = std::min(data.PointCount, kMaxPoints);
    const std::string stars = " " + std::string(71, '*');

    for (int first = 1; first <= points; first += 10) {
        const int last = std::min(points, first + 9);
        WriteLine(data, "1");
        WriteLine(data, " LUMINANCE DISTRIBUTION");
        WriteLine(data, " " + std::string(22, '-'));
        WriteEmptyLines(data, 3);
        WriteLine(data, ReportLine()
                            .Text(" OBSERVER POSITION: R =")
                            .F(observer.ObserverOffset, 7, 2)
                            .Text("  S =")
                            .F(0.0, 7, 2)
                            .Str());
        WriteEmptyLines(data, 3);

        ReportLine heading;
        heading.Col(4).Text("R / S").Col(10);
        for (int i = first; i <= last; ++i)
            heading.F(kFieldStart + static_cast<float>(i - 1) * data.PointStep, 6, 1);
        WriteLine(data, heading.Str());
        WriteEmptyLines(data, 1);
        WriteLine(data, stars);

        for (int j = 1; j <= lines; ++j) {
            WriteEmptyLines(data, 1);
            ReportLine row;
            row.Col(2).F(observer.FirstLine + static_cast<float>(j - 1) * observer.LineStep, 6, 2).Text(" *");
            for (int i = first; i <= last; ++i)
                row.F(data.LuminanceGrid[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)], 6, 2);
            WriteLine(data, row.Str());
        }
        WriteEmptyLines(data, 1);
        WriteLine(data, stars);
    }
}

void WriteSummaryHeader(EngineData& data) {
    WriteTitleLines(data);
    WriteEmptyLines(data, 2);
    WriteLine(data, ReportLine()
                        .Col(2)
                        .Text("LUMINAIRE")
                        .Col(15)
                        .Text("NO ")
                        .I(data.LightDistributionNumber, 4)
                        .Col(25)
                        .Text(TextOf(data.IntensityName))
                        .Col(49)
                        .Text("LAMP FLUX   ")
                        .F(data.LampFlux, 6, 2)
                        .Text(" K-LM")
                        .Str());
    WriteLine(data, ReportLine()
                        .Col(2)
                        .Text(std::string(9, '-'))
                        .Col(49)
                        .Text("FLASHED AREA")
                        .F(data.FlashedArea, 6, 2)
                        .Text(" SQ-M")
                        .Str());
    WriteLine(data, ReportLine().Col(49).Text("UPCAST").Col(61).F(data.LuminaireUpcast, 6, 2).Text(" DEG").Str());
    WriteLine(data, ReportLine().Col(49).Text("SLI").Col(61).F(data.SpecificLuminaireIndex, 6, 2).Str());
    WriteEmptyLines(data, 1);
    WriteLine(data, ReportLine()
                        .Col(2)
                        .Text("ARRANGEMENT")
                        .Col(15)
                        .Text("NO ")
                        .I(IntegerPart(data.ArrangementNumber), 4)
                        .Col(25)
                        .Text(ArrangementName(data))
                        .Col(49)
                        .Text("MEDIAN WIDTH")
                        .F(data.MedianWidth, 6, 2)
                        .Text(" M")
                        .Str());
    WriteLine(data, ReportLine().Col(2).Text(std::string(11, '-')).Str());
    WriteEmptyLines(data, 1);
    WriteLine(data, ReportLine()
                        .Col(8)
                        .Text("  I  ARR  H   WK   O/H   S ")
                        .Text(" AV-L   UO   UL ESL ESR   G   TI")
                        .Str());
    WriteLine(data, ReportLine().Col(8).Text(std::string(60, '*')).Str());
    WriteEmptyLines(data, 1);
}

void WriteSummaryLine(EngineData& data, int caseNumber) {
    WriteLine(data, ReportLine()
                        .Col(8)
                        .I(caseNumber, 3)
                        .I(IntegerPart(data.ArrangementNumber), 4)
                        .F(data.MountingHeight, 5, 1)
                        .I(IntegerPart(data.CarriagewayWidth), 4)
                        .F(data.Overhang1, 6, 2)
                        .I(IntegerPart(data.DesignSpacing), 4)
                        .F(data.AverageLuminance, 6, 2)
                        .F(data.OverallUniformity, 5, 2)
                        .F(data.LongitudinalUniformity, 5, 2)
                        .I(IntegerPart(data.SurroundRatioLeft + 0.5f), 4)
                        .I(IntegerPart(data.SurroundRatioRight + 0.5f), 4)
                        .F(data.GlareControlMark, 5, 1)
                        .I(IntegerPart(data.ThresholdIncrement + 0.5f), 4)
                        .Str());
}

}  // namespace engine
