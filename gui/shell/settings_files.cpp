/*
 * Loads and stores the output and country settings as lines of text. The output reader changes a
 * ShellState field only when it meets that field's key, so whatever the state held before the call
 * serves as the default. The country reader has no state to fall back on and returns 0 instead.
 */
#include "settings_files.h"

#include "text_fields.h"
#include "text_file.h"

#include <cmath>

namespace lumivia {

namespace {

std::int16_t RoundToInt16(double value)
{
    // Halves go to the even neighbour, as the program's integer conversion does.
    const double rounded = std::nearbyint(value);
    // The limits come before the cast, because converting a double outside the integer's range is
    // undefined. A value of 40000 is stored as 32767.
    if (rounded > 32767.0)
        return 32767;
    if (rounded < -32768.0)
        return -32768;
    return static_cast<std::int16_t>(rounded);
}

} // namespace

void ReadOutputSettings(const QString& path, ShellState& shell)
{
    const auto lines = ReadTextLines(path);
    if (!lines)
        return;
    for (const QString& line : *lines) {
        // Six characters are enough to tell FontName (FONTNA) from FontSize (FONTSI). The FontBold
        // line that the writer adds gives FONTBO, which no branch takes.
        const QString key = line.left(6).toUpper();
        const int equals = line.indexOf(u'=');
        const QString value = equals < 0 ? line : line.mid(equals + 1);
        if (key == u"MARGIN")
            shell.LeftMargin = RoundToInt16(LeadingNumber(value));
        else if (key == u"FONTNA")
            shell.PrintFontName = value.trimmed();
        else if (key == u"FONTSI")
            shell.PrintFontSize = RoundToInt16(LeadingNumber(value));
        else if (key == u"BURNIN")
            if (const std::optional<double> hours = PlainNumber(value); hours && *hours > 0.0 && *hours <= 8784.0)
                shell.AnnualBurningHours = *hours;
    }
}

bool WriteOutputSettings(const QString& path, const ShellState& shell)
{
    QStringList lines{QStringLiteral("Margin=%1").arg(shell.LeftMargin),
                      QStringLiteral("FontName=%1").arg(shell.PrintFontName),
                      QStringLiteral("FontSize=%1").arg(shell.PrintFontSize), QStringLiteral("FontBold=0")};
    // Burning hours other than the usual ones only: the file stays as it was for everyone else.
    if (shell.AnnualBurningHours != kDefaultBurningHours)
        lines << QStringLiteral("BurningHours=%1").arg(shell.AnnualBurningHours);
    return WriteTextLines(path, lines);
}

std::int16_t ReadCountryMode(const QString& path)
{
    const auto lines = ReadTextLines(path);
    if (!lines || lines->isEmpty())
        return 0;
    const auto value = PlainNumber(lines->first());
    // An exact 1 is needed: "1" and "1.0" select mode 1, while "2", "1.5" or text give 0.
    return value && *value == 1.0 ? 1 : 0;
}

bool WriteCountryMode(const QString& path, std::int16_t countryMode)
{
    // PlainNumber trims the blanks around the number when the file is read back.
    return WriteTextLines(path, {QStringLiteral(" %1 ").arg(countryMode)});
}

} // namespace lumivia
