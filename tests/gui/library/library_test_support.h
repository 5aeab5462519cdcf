#pragma once
// A temporary application folder holding an empty library, the scripted desktop, and
// builders for I-table files and library contents.
#include "photometry_test_support.h"

#include "itable_check.h"
#include "library_add.h"
#include "message_catalogue.h"

#include <QRegularExpression>
#include <QtEndian>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace lumivia::test {

struct TempLibrary : TempApp {
    TempLibrary()
    {
        ShellState& s = state.Shell;
        s.LibraryIndexPath = Path(QStringLiteral("SLINDEX.DAT"));
        s.LibraryPhotometryPath = Path(QStringLiteral("SLPHOTOM.DAT"));
        s.ManufacturersPath = Path(QStringLiteral("Lumivia-Manufacturers.cfg"));
        s.FileNames[kUserFile] = Path(QStringLiteral("Lumivia-user.cfg"));
        s.FileNames[kLuminairesUsedFile] = Path(QStringLiteral("Lumivia-LuminairesUsed.dat"));
        s.FileNames[kMultiFileModeFile] = Path(QStringLiteral("Lumivia-MultiFileMode.dat"));
        s.ManufacturerNames[2] = QStringLiteral("Roadlite");
        for (const QString& name : {s.LibraryIndexPath, s.LibraryPhotometryPath}) {
            QFile file(name);
            file.open(QIODevice::WriteOnly);
        }
    }

    // An I-table file in the application folder: a symmetric (flag 1) or full table whose
    // value at gamma g and plane p (0-based) is `value(g, p)`.
    QString WriteTable(const QString& name, int flag, const std::function<int(int, int)>& value,
                       const QString& text = QStringLiteral("ROADSTAR 150 SEMI CUTOFF  150W HPS"))
    {
        QStringList lines{HeaderLine(0, flag, text)};
        lines << ValueLines(TableValues(flag == 1 ? kHalfPlaneCount : kFullPlaneCount, value));
        WriteLines(Path(name), lines);
        return Path(name);
    }

    // Adds through the add dialog's logic; what it reports is shown through the fake, as
    // the dialog shows it.
    InsertLumResult Add(int code, const QString& file, const QString& description = QStringLiteral("ROADSTAR"),
                        const QString& lamp = QStringLiteral("150W HPS"), WriteFault fault = WriteFault::None)
    {
        InsertLumInput input;
        input.fileName = file;
        input.manufacturer = state.Shell.ManufacturerNames[code / 1000];
        input.code = QString::number(code);
        input.description = description;
        input.lampType = lamp;
        const InsertLumResult result = AddLuminaire(state.Shell, state.Library, input, fault);
        fake.Show(result.notices);
        return result;
    }

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const FakeMessage& message : fake.messages())
            texts << message.text;
        return texts;
    }
};

// Value `slot` (0-26) of record n (from 1) of the photometry store.
inline int StoredValue(const QByteArray& store, int record, int slot)
{
    return qFromLittleEndian<std::int16_t>(store.constData() + (record - 1) * 54 + 2 * slot);
}

// The extra-data files ("SLPH" + 4 digits + ".dat") of a folder, sorted.
inline QStringList ExtraDataFileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files).filter(
        QRegularExpression(QStringLiteral("^SLPH\\d{4}\\.dat$"), QRegularExpression::CaseInsensitiveOption));
}

// The distinct value pattern of the tests' tables.
inline int Pattern(int g, int p)
{
    return g * 100 + p;
}

} // namespace lumivia::test
