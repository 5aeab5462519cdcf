/*
 * Composes the fixed texts of the main window from literals and the shell state, and prepares an
 * engine report for viewing. The banner, About text and table are returned as strings for the
 * caller to show, and nothing is kept between calls. The report view is the one part that works on
 * files: it reads the source, edits the lines in memory and writes a separate report.
 */
#include "main_window_texts.h"

#include "text_file.h"

#include <QDate>
#include <QLocale>

namespace lumivia {

QString BannerText(const ShellState& shell)
{
    // The amendments are fixed text matched to the two parts by "respectively", so the parts must
    // keep this order.
    return QStringLiteral("\nThis version of the V Category Lighting software uses\n"
                          "the Light Technical Parameters and calculation methods\n"
                          "described in ")
         + shell.StandardPart1 + QStringLiteral(" and ") + shell.StandardPart2
         + QStringLiteral("\n(including Amdt 1-2009 and Amdt 1-2008 respectively)");
}

// The C locale is used because the compiler writes English month names whatever the user's
// language. Collapsing the double blank makes "Jan  5 2026" fit the pattern, giving 2026-01-05; if
// parsing fails, the raw date is shown. LUMIVIA_VERSION must be a string literal, as it is joined
// to its neighbours at compile time.
QString BuildLine()
{
    // __DATE__ is "Mmm dd yyyy", a day below 10 with a blank before it.
    const QDate built = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return QStringLiteral("Lumivia " LUMIVIA_VERSION ", built ") +
           (built.isValid() ? built.toString(Qt::ISODate) : QString::fromLatin1(__DATE__));
}

// Two versions appear: the one held in the shell state, then the line compiled into this build.
QString AboutText(const ShellState& shell, const QString& programName)
{
    return QStringLiteral("Corvane - V Category Lighting (") + programName + QStringLiteral(") - Version ")
         + shell.ProgramVersion + QStringLiteral("  ") + shell.BuildText
         + QStringLiteral("\nThis build: ") + BuildLine()
         + QStringLiteral("\n\nApplication Start Path: ") + shell.AppPath
         + QStringLiteral("\n\nAny comments on this software should be directed to:\n\n"
                          "The Lumivia developers\n"
                          "through the project's issue tracker\n\n"
                          "Thank you for using Lumivia.");
}

QStringList LtpTableLines(const ShellState& shell)
{
    const QString b = QStringLiteral("@B  ");
    const QString t = QStringLiteral("  ");
    // Shared by both tables. The columns are lined up with blanks alone, so a changed value must
    // keep its width and position under V1 to V5.
    const QString heading = QStringLiteral("                                  V1      V2      V3      V4      V5");
    // Only the reference near the end depends on the shell. The Australian and New Zealand
    // uniformity rows both appear, whatever the country mode. Spacer lines hold one or two blanks
    // and are never empty strings.
    return {
        QStringLiteral(" "),
        b + QStringLiteral("Values of Light Technical Parameters for Category V Lighting (Table 2.2)"),
        b + QString(72, u'*'),
        QStringLiteral(" "),
        b + QStringLiteral("      ** For Straight Sections, Curves & Through Intersections **"),
        QStringLiteral(" "),
        t + heading,
        t,
        t + QStringLiteral("Minimum Average Carriageway      1.5     1.0     0.75    0.5     0.35"),
        t + QStringLiteral("Luminance (L) - cd/m2"),
        t,
        t + QStringLiteral("Minimum Overall Luminance"),
        t + QStringLiteral("Uniformity (Uo)                  0.33    0.33    0.33    0.33    0.33"),
        t,
        t + QStringLiteral("Minimum Longitudinal"),
        t + QStringLiteral("Luminance Uniformity (Ul)"),
        t + QStringLiteral("                In Australia     0.5     0.5     0.5     0.5     0.5"),
        t + QStringLiteral("              In New Zealand     0.3     0.3     0.3     0.3     0.3"),
        t,
        t + QStringLiteral("Maximum Threshold"),
        t + QStringLiteral("Increment (TI) - %               20      20      20      20      20"),
        t,
        t + QStringLiteral("Minimum Surround Illuminance"),
        t + QStringLiteral("Ratio (Es)  - %                  50      50      50      50      50"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        b + QStringLiteral("    ** For Intersections, Junctions & Other Specified Locations **"),
        QStringLiteral(" "),
        t + heading,
        t,
        t + QStringLiteral("Minimum Illuminance (Emin) - Lx   15      10      7.5      5      3.5"),
        t,
        t + QStringLiteral("Maximum Illuminance Uniformity"),
        t + QStringLiteral("Ratio (Uv) ie. Emax/Emin           8       8       8       8       8"),
        t,
        t + QStringLiteral("Maximum Upward Waste Light"),
        t + QStringLiteral("Ratio (UWLR) - %                   3       3       3       3       3"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        b + QStringLiteral("N.B.   Refer Table 2.1 of ") + shell.StandardPart1
            + QStringLiteral(" for more specific"),
        b + QStringLiteral("       information on these LTP's"),
        QStringLiteral(" "),
    };
}

bool CopyVeloutForView(const QString& sourcePath, const QString& reportPath)
{
    const auto lines = ReadTextLines(sourcePath);
    // Only a file without lines stops here; one with nothing but blank lines still produces a
    // report of the two " " lines.
    if (!lines || lines->isEmpty())
        return false;
    QStringList report{QStringLiteral(" ")};
    for (QString line : *lines) {
        // Tested before the mark is blanked, so a line holding only "1" is kept and becomes a
        // single blank.
        if (line.trimmed().isEmpty())
            continue;
        // The mark is replaced and not removed, so the rest of the line keeps its columns. Only
        // the first character counts: " 1.5" is left unchanged. The loop works on copies, so the
        // lines read stay as they were.
        if (line.startsWith(u'1'))
            line[0] = u' ';
        report << line;
    }
    report << QStringLiteral(" ");
    // A failed write also gives false, so false does not by itself mean that the source was
    // unreadable.
    return WriteTextLines(reportPath, report);
}

} // namespace lumivia
