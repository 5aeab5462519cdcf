/*
 * Turns the text of an I-table selection into luminaire state, and that state back into a
 * comma-separated record. A leading "#" splits the path: library codes are looked up among the
 * entries, other texts are taken as files. Every refusal returns before the luminaire is touched,
 * so a refused choice leaves the previous one intact.
 */
#include "luminaire_choice.h"

#include "common_helpers.h"
#include "file_helpers.h"
#include "format_right.h"
#include "library_add.h"
#include "message_catalogue.h"
#include "text_fields.h"
#include "text_file.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace lumivia {

bool IsLibraryChoice(const QString& currentITable)
{
    return currentITable.startsWith(u'#');
}

int FindLibraryEntry(const LibraryState& library, int code)
{
    // Keeps entries whose Code is 0 or less from ever matching. With duplicate codes the first
    // entry wins.
    if (code <= 0)
        return 0;
    for (std::size_t i = 0; i < library.LibraryEntries.size(); ++i)
        if (library.LibraryEntries[i].Code == code)
            return static_cast<int>(i) + 1;
    return 0;
}

std::int16_t ITableNumberOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const double value = LeadingNumber(QString::fromLatin1(file.readLine().left(4)));
    // Clamping comes before the cast because converting a double outside the 16-bit range is
    // undefined.
    return static_cast<std::int16_t>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

Reported<bool> AcceptITableChoice(const ShellState& shell, const LibraryState& library, const QString& text,
                                  LuminaireState& lum)
{
    const auto refuse = [](const Notice& notice) { return Reported<bool>{false, {notice}}; };
    const QString choice = text.trimmed();
    if (choice.isEmpty())
        return refuse(ErrorNotice(kMsgFieldEmpty));
    if (HasComma(choice))
        return refuse(CommaNotice());
    int entry = 0;
    QString chosen = choice;
    if (!IsLibraryChoice(choice)) {
        if (!FileExists(InAppFolder(shell, choice)))
            return refuse(ErrorNotice(kMsgFileNotFound, 0, choice));
    } else {
        const double code = std::trunc(LeadingNumber(choice.mid(1)));
        // The range is tested while the code is still a double: 40000 gives entry 0 and is refused
        // without a lookup.
        entry = code >= 1 && code <= 32767 ? FindLibraryEntry(library, static_cast<int>(code)) : 0;
        if (entry == 0)
            return refuse(ErrorNotice(kMsgLuminaireNotFound, static_cast<int>(std::clamp(code, -32768.0, 32767.0))));
        chosen = QStringLiteral("#") + QString::number(static_cast<int>(code));
        // A file choice leaves the earlier index in place, so it means something only while
        // CurrentITable starts with "#".
        lum.SelectedLibIndex = static_cast<std::int16_t>(entry);
    }
    lum.CurrentITable = chosen;
    lum.ITableLumNumber = entry == 0 ? ITableNumberOf(InAppFolder(shell, choice)) : std::int16_t(0);
    return {true, {}};
}

namespace {

// A library text may hold a comma (an older or imported entry); quoted, it stays one field.
QString RecordText(const QString& text)
{
    return text.contains(u',') ? u'"' + text + u'"' : text;
}

} // namespace

QString LastLuminaireRecord(const LuminaireState& lum)
{
    // LastConfirmedFlux reads the I-table and flux back as fields 0 and 1, so their order must
    // stay.
    return QStringList{lum.CurrentITable,          SignedSingleText(lum.LumFlux),
                       SignedSingleText(lum.MaintFactor), SignedSingleText(lum.UpcastAngle),
                       RecordText(lum.LumDescription), RecordText(lum.LampType),
                       RecordText(lum.StoresCode)}
        .join(u',');
}

} // namespace lumivia
