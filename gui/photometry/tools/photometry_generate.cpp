// photometry_generate: the build's conversion of a shipped photometric file (IES LM-63 or
// EULUMDAT) into an I-table, through the program's own import.
//   photometry_generate <photometric file> <lamp lumens | "stated"> <I-table file>
// "stated" normalises by what the file says (its lamp lumens, or the luminaire's own flux
// for absolute photometry); a number sets the lamp lumens. Ends with status 1, saying why,
// when the file is refused or needs its lumens chosen.
#include "itable_writer.h"
#include "photometry_import.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: photometry_generate <photometric file> <lamp lumens | stated> <I-table file>\n");
        return 2;
    }
    lumivia::PhotometryImportOptions options;
    if (args[2] != QLatin1String("stated")) {
        bool ok = false;
        options.Lumens = args[2].toDouble(&ok);
        if (!ok) {
            std::fprintf(stderr, "photometry_generate: '%s' is not a number of lumens\n", qPrintable(args[2]));
            return 2;
        }
    }
    const lumivia::PhotometryImport import = lumivia::ImportPhotometry(args[1], options);
    if (import.Status != lumivia::PhotometryImportStatus::Converted) {
        std::fprintf(stderr, "photometry_generate: %s\n", qPrintable(import.Error));
        return 1;
    }
    if (!lumivia::WriteITableFile(args[3], import.Table)) {
        std::fprintf(stderr, "photometry_generate: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
