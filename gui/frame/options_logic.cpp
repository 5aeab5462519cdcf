/*
 * Fills the boxes of the options form from the shell state and, on save, checks them and writes
 * them back to the state and the settings files. SaveOptions trims each box and stops at the first
 * one that fails; Fail then shows the message and hands back the field that should get the focus.
 * All text boxes are checked before the first setting is stored, so a bad entry in one of them
 * changes neither state nor files. The country is checked and stored last.
 */
#include "options_logic.h"

#include "config_records.h"
#include "common_helpers.h"
#include "format_right.h"
#include "settings_files.h"
#include "text_fields.h"

#include <cmath>

namespace lumivia {

namespace {

const QString kValidationTitle = QStringLiteral("Validation Error");
const QString kBlankField = QStringLiteral("Field cannot be blank, input a value.");
const QString kOutOfRange = QStringLiteral("Data in field not within the allowable range.");
const QString kBlankCompany = QStringLiteral("Company name field cannot be blank");

// The field's caption and what it takes, under the message.
QString Hint(OptionsField field)
{
    // These ranges are only text for the user. The limits that count are the InRange calls in
    // SaveOptions, so change both together. Company and Country have no hint, and Fail then shows
    // the message alone.
    switch (field) {
    case OptionsField::Margin: return QStringLiteral("Left Margin Width: 0 to 30 space characters");
    case OptionsField::FontName: return QStringLiteral("Font Name: a font the printer offers");
    case OptionsField::FontSize: return QStringLiteral("Font Size: 8 to 72 points");
    case OptionsField::BurningHours: return QStringLiteral("Annual Burning Hours: 1 to 8784 hours a year");
    default: return {};
    }
}

// Returns the field it was given, so that a check can report and leave SaveOptions in one
// statement.
OptionsField Fail(MessageService& messages, OptionsField field, const QString& text)
{
    const QString hint = Hint(field);
    messages.Inform(kValidationTitle, MessageIcon::Critical,
                    hint.isEmpty() ? text : text + kLineBreak + kLineBreak + hint);
    return field;
}

// A box that holds anything but one whole number ("abc", "1O", "10,5") is out of range
// rather than read as its leading digits.
bool InRange(const QString& text, double low, double high)
{
    const std::optional<double> value = PlainNumber(text);
    // Both ends belong to the range: with 0 to 30, "30" passes and "31" fails. Text without a
    // number fails too.
    return value && *value >= low && *value <= high;
}

// A font name passes when the printer offers it, or when the font system serves it
// through an alias or substitute that the printer offers; without a printer, any name the
// font system serves passes.
bool IsPrinterFont(const QString& name, FontService& fonts)
{
    const QStringList printerFonts = fonts.PrinterFontNames();
    for (const QString& font : printerFonts)
        if (font.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    // Reached only when no printer font matches the typed name directly. An empty answer means the
    // font system does not serve the name.
    const QString served = fonts.ResolveFontName(name);
    if (served.isEmpty())
        return false;
    if (printerFonts.isEmpty())
        return true;
    for (const QString& font : printerFonts)
        if (font.trimmed().compare(served, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Under the default rounding mode a half goes to the even neighbour: 10.5 gives 10, 11.5 gives 12.
// The value must fit 16 bits, which the range checks before both calls ensure.
std::int16_t RoundHalfEven(double value)
{
    return static_cast<std::int16_t>(std::nearbyint(value));
}

} // namespace

OptionsInput OptionsFromState(const ShellState& shell)
{
    OptionsInput input;
    input.margin = SignedText(shell.LeftMargin);
    // The leading blank is for display only; SaveOptions trims it off again.
    input.fontName = QStringLiteral(" ") + shell.PrintFontName;
    input.fontSize = SignedText(shell.PrintFontSize);
    input.burningHours = QStringLiteral(" ") + QString::number(shell.AnnualBurningHours);
    input.company = QStringLiteral(" ") + shell.CompanyName;
    input.country = shell.CountryMode;
    return input;
}

// Leaving a box twice adds no second blank. An empty box becomes a single blank, which the checks
// still treat as empty.
QString OptionsBoxOnLeave(const QString& text)
{
    return QStringLiteral(" ") + text.trimmed();
}

OptionsField SaveOptions(const OptionsInput& input, ShellState& shell, const Desktop& desktop)
{
    MessageService& messages = *desktop.messages;
    const QString margin = input.margin.trimmed();
    // Emptiness is tested before the range so that a blank box gets its own message.
    if (margin.isEmpty())
        return Fail(messages, OptionsField::Margin, kBlankField);
    if (!InRange(margin, 0, 30))
        return Fail(messages, OptionsField::Margin, kOutOfRange);

    const QString fontName = input.fontName.trimmed();
    if (fontName.isEmpty())
        return Fail(messages, OptionsField::FontName, kBlankField);
    if (!IsPrinterFont(fontName, *desktop.fonts))
        return Fail(messages, OptionsField::FontName,
                    QStringLiteral("Font name selected not found or misspelt, try again"));

    const QString fontSize = input.fontSize.trimmed();
    if (fontSize.isEmpty())
        return Fail(messages, OptionsField::FontSize, kBlankField);
    if (!InRange(fontSize, 8, 72))
        return Fail(messages, OptionsField::FontSize, kOutOfRange);

    // The burning hours of a year: at most every hour of a leap year.
    const QString hours = input.burningHours.trimmed();
    if (hours.isEmpty())
        return Fail(messages, OptionsField::BurningHours, kBlankField);
    if (!InRange(hours, 1, 8784))
        return Fail(messages, OptionsField::BurningHours, kOutOfRange);

    const QString company = input.company.trimmed();
    if (company.isEmpty())
        return Fail(messages, OptionsField::Company, kBlankCompany);
    if (HasComma(company)) {
        messages.Show(CommaNotice());
        return OptionsField::Company;
    }

    // The name is cut to 63 characters before it is stored, so state and file hold the same text.
    shell.CompanyName = company.left(63);
    WriteConfigRecord(shell.FileNames[kCompanyFile], 1, shell.CompanyName);
    WriteConfigRecord(shell.FileNames[kCompanyFile], 2, shell.ProgramVersion);

    // The optional is read without a test because InRange has already parsed the same trimmed
    // text.
    shell.LeftMargin = RoundHalfEven(*PlainNumber(margin));
    shell.PrintFontSize = RoundHalfEven(*PlainNumber(fontSize));
    shell.PrintFontName = fontName;
    shell.AnnualBurningHours = *PlainNumber(hours);
    // Takes the whole shell, so it has to follow the four assignments above.
    WriteOutputSettings(shell.FileNames[kOutputSettingsFile], shell);

    // An index of -1, the initial value when no option is selected, ends up here.
    if (input.country != 0 && input.country != 1) {
        messages.Inform(kApplicationTitle, MessageIcon::Critical,
                        QStringLiteral("You must select a Country"));
        return OptionsField::Country;
    }
    shell.CountryMode = static_cast<std::int16_t>(input.country);
    WriteCountryMode(shell.FileNames[kCountryFile], shell.CountryMode);
    return OptionsField::None;
}

// Judges the text now in the box, not the stored company name, and stores nothing itself.
bool CancelOptions(const OptionsInput& input, MessageService& messages)
{
    if (!input.company.trimmed().isEmpty())
        return true;
    messages.Beep();
    messages.Inform(kApplicationTitle, MessageIcon::Critical, kBlankCompany);
    return false;
}

} // namespace lumivia
