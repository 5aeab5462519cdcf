#include "luminaire_description.h"

#include "common_helpers.h"
#include "config_records.h"
#include "file_helpers.h"
#include "itable_check.h"
#include "library_add.h"
#include "library_extract.h"
#include "luminaire_choice.h"
#include "luminaire_history.h"
#include "message_catalogue.h"
#include "text_fields.h"
#include "text_file.h"
#include "uwlr.h"

#include <QFileInfo>

#include <charconv>
#include <cmath>

namespace lumivia {

namespace {

float Value(const QString& text)
{
    return static_cast<float>(LeadingNumber(text));
}

std::int16_t Whole(const QString& text)
{
    return static_cast<std::int16_t>(LeadingNumber(text));
}

// What the user typed in a number field: one complete number, or nothing usable.
std::optional<float> FieldNumber(const QString& text)
{
    const std::optional<double> value = PlainNumber(text);
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

// The flux of the last confirmed luminaire (record 1 of the user record file) when that
// was the same I-table, letter case ignored as in the history. The record is cut at 128
// characters: a flux with no field after it may have lost digits and is not taken.
std::optional<float> LastConfirmedFlux(const ShellState& shell, const QString& iTable)
{
    const QStringList fields = SplitFields(ReadConfigRecord(shell.FileNames[kUserFile], 1));
    if (fields.size() < 3 || iTable.trimmed().isEmpty()
        || fields[0].trimmed().compare(iTable.trimmed(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return FieldNumber(fields[1]);
}

// A figure of the extra-data file: the shortest text that reads back as the same single.
QString FigureText(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

void RememberFlux(const ShellState& shell, LumDescLoad& load)
{
    if (const std::optional<float> flux = LastConfirmedFlux(shell, load.values.CurrentITable)) {
        load.values.LumFlux = *flux;
        load.fluxKnown = true;
    }
}

// Text lines of the multi-file settings file may carry the quotes of a list item.
QString Unquoted(const QString& line)
{
    const QString text = line.trimmed();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return line;
}

void LoadMultiFile(const ShellState& shell, LuminaireState& values)
{
    values.LumDescription.clear();
    values.LampType.clear();
    values.StoresCode.clear();
    values.MaintFactor = 0.7f;
    values.UpcastAngle = 5.0f;
    values.LightSource = -1;
    values.LumClassType = 0;
    values.IPRating = 0;
    const std::optional<QStringList> lines = ReadTextLines(shell.FileNames[kMultiFileModeFile]);
    if (!lines)
        return;
    const QStringList& l = *lines;
    if (l.size() > 1) {
        const QStringList numbers = l[1].split(u',');
        values.MaintFactor = numbers.size() > 1 ? Value(numbers[1]) : values.MaintFactor;
        values.UpcastAngle = numbers.size() > 2 ? Value(numbers[2]) : values.UpcastAngle;
    }
    if (l.size() > 2)
        values.LumDescription = Unquoted(l[2]);
    if (l.size() > 3)
        values.LampType = Unquoted(l[3]);
    if (l.size() > 4)
        values.StoresCode = Unquoted(l[4]);
    if (l.size() > 5) {
        const QStringList numbers = l[5].split(u',');
        values.LightSource = Whole(numbers[0]);
        values.LumClassType = numbers.size() > 1 ? Whole(numbers[1]) : std::int16_t(0);
    }
    if (l.size() > 6)
        values.IPRating = Whole(l[6]);
}

void LoadFile(const ShellState& shell, LumDescLoad& load)
{
    LuminaireState& values = load.values;
    const std::optional<QStringList> lines = ReadTextLines(InAppFolder(shell, values.CurrentITable));
    load.header = lines && !lines->isEmpty() ? lines->first().mid(13).trimmed() : QString();
    values.LumDescription = load.header;
    values.LampType.clear();
    values.StoresCode.clear();
    values.LightSource = -1;
    values.LumClassType = 0;
    values.IPRating = 0;
    values.InputPower = 0.0f;
    const HistoryFile history = ReadHistory(shell.FileNames[kLuminairesUsedFile]);
    if (!history.problem.isEmpty()) {
        load.problem = history.problem;
    } else if (const int record = FindHistoryRecord(history, values.CurrentITable)) {
        ApplyHistoryRecord(history.records[record - 2], values);
        load.fluxKnown = true;
        return;
    }
    RememberFlux(shell, load);
}

void LoadLibrary(const AppState& state, LumDescLoad& load)
{
    LuminaireState& values = load.values;
    load.library = true;
    const int index = values.SelectedLibIndex;
    const LibraryExtract extract =
        ExtractLibraryITable(state.Shell, state.Library, index, InAppFolder(state.Shell, values.CurrentITable));
    if (!extract.Ok)
        load.problem = extract.Error;
    const QString description = index >= 1 && index <= static_cast<int>(state.Library.LibraryEntries.size())
                                    ? state.Library.LibraryEntries[index - 1].Description
                                    : QString();
    values.LumDescription = description.left(20).trimmed();
    values.LampType = description.mid(20, 20).trimmed();
    values.StoresCode.clear();
    values.LightSource = -1;
    values.LumClassType = 0;
    values.IPRating = 0;
    values.InputPower = 0.0f;
    const std::optional<ExtraFigures> extra =
        ReadExtraData(ExtraDataPath(state.Shell, static_cast<int>(LeadingNumber(values.CurrentITable.mid(1)))), values);
    // The entry's own figures, when it keeps them; an entry without them remembers a flux
    // only as the luminaire confirmed last.
    if (extra) {
        values.MaintFactor = extra->maintFactor.value_or(values.MaintFactor);
        values.UpcastAngle = extra->upcast.value_or(values.UpcastAngle);
        values.InputPower = extra->inputPower.value_or(0.0f);
        if (extra->flux) {
            values.LumFlux = *extra->flux;
            load.fluxKnown = true;
            return;
        }
    }
    RememberFlux(state.Shell, load);
}

// The message of a check, with the field's caption and what it takes under it.
Reported<LumDescField> Error(int code, LumDescField field, const QString& hint)
{
    Notice notice = ErrorNotice(code);
    notice.text += kLineBreak + kLineBreak + hint;
    return {field, {notice}};
}

QString MaintFactorHint(int ipRating)
{
    return ipRating == 5 ? QStringLiteral("Maintenance Factor: 0.1 to 0.7 (IP5x)")
                         : QStringLiteral("Maintenance Factor: 0.1 to 0.8 (IP6x)");
}

const QString kFluxHint = QStringLiteral("Initial Lamp Flux (Klms): 1 to 1000");
const QString kUpcastHint = QStringLiteral("Upcast Angle (\u00b0): 0 to 45");

Reported<LumDescField> CommaIn(LumDescField field)
{
    return {field, {CommaNotice()}};
}

} // namespace

QString ExtraDataPath(const ShellState& shell, int code)
{
    return shell.AppPath + QStringLiteral("SLPH%1.dat").arg(code, 4, 10, QLatin1Char('0'));
}

QString ExtraDataLine(const LuminaireState& lum)
{
    ExtraFigures figures{lum.LumFlux, lum.MaintFactor, lum.UpcastAngle, std::nullopt};
    if (lum.InputPower > 0.0f)
        figures.inputPower = lum.InputPower;
    return ExtraDataLine(lum, figures);
}

QString ExtraDataLine(const LuminaireState& lum, const ExtraFigures& figures)
{
    QString line = u'"' + lum.StoresCode + QStringLiteral("\",") + QString::number(lum.LightSource) + u','
                 + QString::number(lum.LumClassType) + u',' + QString::number(lum.IPRating);
    for (const std::optional<float>& value : {figures.flux, figures.maintFactor, figures.upcast})
        line += u',' + (value ? FigureText(*value) : QString());
    if (figures.inputPower)
        line += u',' + FigureText(*figures.inputPower);
    // Figures not given at the end are left off, as an older file stops after the rating.
    while (line.endsWith(u','))
        line.chop(1);
    return line;
}

std::optional<ExtraFigures> ReadExtraData(const QString& path, LuminaireState& lum)
{
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines || lines->isEmpty())
        return std::nullopt;
    const std::optional<QStringList> fields = ParseQuotedFields(lines->first());
    if (!fields || fields->size() < 4)
        return std::nullopt;
    lum.StoresCode = fields->at(0).left(10);
    lum.LightSource = Whole(fields->at(1));
    lum.LumClassType = Whole(fields->at(2));
    lum.IPRating = Whole(fields->at(3));
    // A figure is taken only when it is one the description would accept.
    const auto figure = [&fields](int at, float lowest, float highest) -> std::optional<float> {
        const std::optional<float> value = at < fields->size() ? FieldNumber(fields->at(at)) : std::nullopt;
        return value && *value >= lowest && *value <= highest ? value : std::nullopt;
    };
    ExtraFigures extra;
    extra.flux = figure(4, 1.0f, 1000.0f);
    extra.maintFactor = figure(5, 0.1f, 1.0f);
    extra.upcast = figure(6, 0.0f, 45.0f);
    extra.inputPower = figure(7, std::nextafter(0.0f, 1.0f), kMostInputPower);
    return extra;
}

LumDescLoad LoadLumDesc(const AppState& state)
{
    LumDescLoad load;
    load.values = state.Luminaire;
    if (state.MultiFile.MultiFileMode != 0) {
        // Each file of the set brings its own flux and power to the run.
        load.perFileFigures = true;
        load.values.CurrentITable.clear();
        load.header = QStringLiteral("Not applicable");
        LoadMultiFile(state.Shell, load.values);
    } else if (IsLibraryChoice(load.values.CurrentITable)) {
        LoadLibrary(state, load);
    } else {
        LoadFile(state.Shell, load);
    }
    return load;
}

QString InputPowerRangeText()
{
    return QStringLiteral("Input power must be a number of watts above 0 and up to 99999, or left empty "
                          "when it is not known.");
}

QString IpLimitText(int ipRating)
{
    if (ipRating == 5)
        return QStringLiteral("[ Maximum Maintenance Factor = 0.7 ]");
    if (ipRating == 6)
        return QStringLiteral("[ Maximum Maintenance Factor = 0.8 ]");
    return {};
}

Reported<LumDescField> ConfirmLumDesc(AppState& state, const LumDescInput& input,
                                      const std::function<void(const QString&)>& status, WriteFault fault)
{
    LuminaireState& lum = state.Luminaire;
    ShellState& shell = state.Shell;
    const bool perFile = state.MultiFile.MultiFileMode != 0;
    // 1. Flux; a set of files has none of its own.
    if (!perFile) {
        const QString flux = input.flux.trimmed();
        if (flux.isEmpty())
            return Error(kMsgFieldEmpty, LumDescField::Flux, kFluxHint);
        const std::optional<float> fluxValue = FieldNumber(flux);
        if (!fluxValue)
            return Error(kMsgFluxOutOfRange, LumDescField::Flux, kFluxHint);
        lum.LumFlux = *fluxValue;
        if (lum.LumFlux < 1.0f || lum.LumFlux > 1000.0f)
            return Error(kMsgFluxOutOfRange, LumDescField::Flux, kFluxHint);
    }
    // 2. IP rating.
    lum.IPRating = static_cast<std::int16_t>(input.ipRating == 5 || input.ipRating == 6 ? input.ipRating : 0);
    if (lum.IPRating == 0)
        return Error(kMsgNoIpRating, LumDescField::Flux, QStringLiteral("Ingress Protection Rating: IP5x or IP6x"));
    // 3. Maintenance factor, within the limit of the IP rating.
    const QString maintFactor = input.maintFactor.trimmed();
    if (maintFactor.isEmpty())
        return Error(kMsgFieldEmpty, LumDescField::MaintFactor, MaintFactorHint(lum.IPRating));
    const std::optional<float> maintFactorValue = FieldNumber(maintFactor);
    if (!maintFactorValue)
        return Error(kMsgMaintFactorTooLow, LumDescField::MaintFactor, MaintFactorHint(lum.IPRating));
    lum.MaintFactor = *maintFactorValue;
    if (lum.MaintFactor < 0.1f)
        return Error(kMsgMaintFactorTooLow, LumDescField::MaintFactor, MaintFactorHint(lum.IPRating));
    if (lum.IPRating == 5 && lum.MaintFactor > 0.7f)
        return Error(kMsgIp5xMaintFactorTooHigh, LumDescField::MaintFactor, MaintFactorHint(5));
    if (lum.IPRating == 6 && lum.MaintFactor > 0.8f)
        return Error(kMsgIp6xMaintFactorTooHigh, LumDescField::MaintFactor, MaintFactorHint(6));
    // 4. Upcast angle.
    const QString upcast = input.upcast.trimmed();
    if (upcast.isEmpty())
        return Error(kMsgFieldEmpty, LumDescField::Upcast, kUpcastHint);
    const std::optional<float> upcastValue = FieldNumber(upcast);
    if (!upcastValue)
        return Error(kMsgUpcastOutOfRange, LumDescField::Upcast, kUpcastHint);
    lum.UpcastAngle = *upcastValue;
    if (lum.UpcastAngle < 0.0f || lum.UpcastAngle > 45.0f)
        return Error(kMsgUpcastOutOfRange, LumDescField::Upcast, kUpcastHint);
    // 4a. Input power: empty when it is not known; a set of files has none of its own.
    if (!perFile) {
        const QString power = input.inputPower.trimmed();
        const std::optional<float> powerValue = power.isEmpty() ? std::optional<float>(0.0f) : FieldNumber(power);
        if (!powerValue || (!power.isEmpty() && !(*powerValue > 0.0f && *powerValue <= kMostInputPower)))
            return {LumDescField::InputPower,
                    {{.title = kErrorTitle, .icon = MessageIcon::Critical, .text = InputPowerRangeText(), .beep = true}}};
        lum.InputPower = *powerValue;
    }
    // 5. Light source.
    if (input.lightSource < 0 || input.lightSource > 7)
        return Error(kMsgNoLightSource, LumDescField::MaintFactor, QStringLiteral("Light Source: one of the eight"));
    lum.LumClassType = 0;
    // 6-8. The texts, which end up in comma-separated records. A library luminaire's
    // description and lamp type are the library's (an older or imported entry may hold a
    // comma, which the files that carry them quote); the comma guard is for what the user
    // types.
    const bool libraryTexts = state.MultiFile.MultiFileMode == 0 && IsLibraryChoice(lum.CurrentITable);
    const QString description = input.description.trimmed();
    if (description.isEmpty())
        return Error(kMsgFieldEmpty, LumDescField::Description, QStringLiteral("Luminaire Description: text without a comma, up to 40 characters"));
    if (!libraryTexts && HasComma(description))
        return CommaIn(LumDescField::Description);
    lum.LumDescription = description.left(40);
    const QString lampType = input.lampType.trimmed();
    if (lampType.isEmpty())
        return Error(kMsgFieldEmpty, LumDescField::LampType, QStringLiteral("Lamp Wattage and Type: text without a comma, up to 40 characters"));
    if (!libraryTexts && HasComma(lampType))
        return CommaIn(LumDescField::LampType);
    lum.LampType = lampType.left(40);
    const QString storesCode = input.storesCode.trimmed();
    if (HasComma(storesCode))
        return CommaIn(LumDescField::StoresCode);
    lum.StoresCode = storesCode.left(10);
    lum.LightSource = static_cast<std::int16_t>(input.lightSource);

    if (perFile) {
        lum.UwlrPercent = 0.0f;
        if (status)
            status(QString());
        return {LumDescField::None, {}};
    }
    // From here on the messages gather in the order they arise: a file that could not be
    // written is warned of and the step goes on; a failure adds its message and ends it.
    Notices notices;
    const auto warn = [&notices](const QString& text) {
        notices.push_back({.title = kApplicationTitle, .icon = MessageIcon::Warning, .text = text});
    };
    const auto fail = [&notices](const Notice& notice) {
        notices.push_back(notice);
        return Reported<LumDescField>{LumDescField::Description, std::move(notices)};
    };
    // 9.1 A library luminaire keeps what its index line cannot hold in its own file.
    const bool library = IsLibraryChoice(lum.CurrentITable);
    if (library) {
        const QString extraPath = ExtraDataPath(shell, static_cast<int>(LeadingNumber(lum.CurrentITable.mid(1))));
        if (!WriteTextLines(extraPath, {ExtraDataLine(lum)}, fault))
            warn(QStringLiteral("The luminaire data file '") + extraPath +
                 QStringLiteral("' could not be written; the stores code and light source of "
                                "this library luminaire are not kept."));
    }
    // 9.2 The I-table itself.
    const QString path = InAppFolder(shell, lum.CurrentITable);
    if (!FileExists(path))
        return fail(ErrorNotice(kMsgFileNotFound, 0, path));
    const ITableConversion check = ConvertITable(path, shell.FileNames[kWorkFile]);
    notices.insert(notices.end(), check.notices.begin(), check.notices.end());
    if (check.code > 0)
        return fail(ITableFailureNotice(check.code));
    // 9.3 The history of file descriptions.
    if (!library) {
        QString problem;
        if (!UpdateHistory(shell.FileNames[kLuminairesUsedFile], lum, problem, fault))
            warn(problem);
    }
    // 9.4 The upward waste light ratio.
    if (status)
        status(QStringLiteral("Calculating Upward Waste Light Ratio....."));
    const Reported<std::optional<float>> uwlr = ComputeUwlr(shell.UwlrFilePrefix, path, lum.UpcastAngle);
    if (status)
        status(QString());
    notices.insert(notices.end(), uwlr.notices.begin(), uwlr.notices.end());
    // Never taken as 0: the luminaire would pass the UWLR limit unchecked.
    if (!uwlr.result)
        return fail({.title = kApplicationTitle,
                     .icon = MessageIcon::Critical,
                     .text = QStringLiteral("The luminaire cannot be used: the UWLR of ") + path +
                             QStringLiteral(" cannot be calculated")});
    lum.UwlrPercent = *uwlr.result;
    return {LumDescField::None, std::move(notices)};
}

} // namespace lumivia
