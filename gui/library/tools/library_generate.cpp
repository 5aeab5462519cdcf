// library_generate: the build's default library backups (the index SLINDEX.DA_ and the
// photometry store SLPHOTOM.DA_) from the shipped photometric files. Each file is converted
// by the program's own photometry import and stored by the library's own code, exactly as
// Add Luminaire would store the converted table.
//   library_generate <index file> <photometry file>
//                    { <code> <photometric file> <lamp lumens | stated> <description> <lamp type> } ...
// "stated" normalises by what the file says; a number sets the lamp lumens. The code's
// thousands digit is the manufacturer (m001 to m999). Both outputs are written anew; on
// any failure neither is left behind and the status is 1, saying why.
#include "app_state.h"
#include "library_add.h"
#include "library_index_file.h"
#include "library_store.h"
#include "photometry_import.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int kFieldsPerLuminaire = 5;

struct Outputs {
    QString index;
    QString photometry;
    void Remove() const
    {
        QFile::remove(index);
        QFile::remove(photometry);
    }
};

int Fail(const Outputs& outputs, const QString& problem)
{
    outputs.Remove();
    std::fprintf(stderr, "library_generate: %s\n", qPrintable(problem));
    return 1;
}

// A text of the index's description field: not empty, at most 20 characters, and nothing
// that would end its quoted field or split the index line.
QString TextProblem(const QString& what, const QString& text)
{
    if (text.trimmed().isEmpty())
        return what + QStringLiteral(" is empty");
    if (text.size() > 20)
        return what + QStringLiteral(" '") + text + QStringLiteral("' is longer than 20 characters");
    if (text.contains(u'"') || text.contains(u','))
        return what + QStringLiteral(" '") + text + QStringLiteral("' holds a double quote or a comma");
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 + kFieldsPerLuminaire || (args.size() - 3) % kFieldsPerLuminaire != 0) {
        std::fprintf(stderr, "usage: library_generate <index file> <photometry file> "
                             "{<code> <photometric file> <lamp lumens | stated> <description> <lamp type>}...\n");
        return 2;
    }
    const Outputs outputs{args[1], args[2]};
    outputs.Remove();
    // An empty store to append to: the first luminaire starts at record 1.
    {
        QFile store(outputs.photometry);
        if (!store.open(QIODevice::WriteOnly))
            return Fail(outputs, QStringLiteral("cannot write ") + outputs.photometry);
    }

    lumivia::LibraryState library;
    QSet<int> codes;
    for (qsizetype i = 3; i < args.size(); i += kFieldsPerLuminaire) {
        const QString& codeText = args[i];
        const QString& source = args[i + 1];
        const QString& lumensText = args[i + 2];
        const QString description = args[i + 3].trimmed();
        const QString lampType = args[i + 4].trimmed();

        bool ok = false;
        const int code = codeText.toInt(&ok);
        if (!ok || code < 1001 || code > 9999 || code % 1000 == 0)
            return Fail(outputs, QStringLiteral("code '") + codeText
                                     + QStringLiteral("' is not m001 to m999 of a manufacturer m from 1 to 9"));
        if (codes.contains(code))
            return Fail(outputs, QStringLiteral("code %1 given twice").arg(code));
        codes.insert(code);
        for (const QString& problem : {TextProblem(QStringLiteral("description"), description),
                                       TextProblem(QStringLiteral("lamp type"), lampType)})
            if (!problem.isEmpty())
                return Fail(outputs, QStringLiteral("code %1: ").arg(code) + problem);

        lumivia::PhotometryImportOptions options;
        if (lumensText != QLatin1String("stated")) {
            options.Lumens = lumensText.toDouble(&ok);
            if (!ok)
                return Fail(outputs, QStringLiteral("'") + lumensText + QStringLiteral("' is not a number of lumens"));
        }
        const lumivia::PhotometryImport import = lumivia::ImportPhotometry(source, options);
        if (import.Status != lumivia::PhotometryImportStatus::Converted)
            return Fail(outputs, import.Error);

        const bool symmetric = import.Table.SymmetryFlag == 1;
        const int firstRecord = library.LastPhotomRecord + 1;
        if (!lumivia::StorePhotometry(outputs.photometry, import.Table, symmetric, library.LastPhotomRecord))
            return Fail(outputs, QStringLiteral("cannot write ") + outputs.photometry);
        const lumivia::LibraryEntry entry =
            lumivia::NewLibraryEntry(code, symmetric, lumivia::LibraryDescription(description, lampType), firstRecord,
                                     library.LastPhotomRecord);
        if (!lumivia::AppendLibraryIndexLine(outputs.index, entry))
            return Fail(outputs, QStringLiteral("cannot write ") + outputs.index);
        library.LibraryEntries.push_back(entry);
    }
    return 0;
}
