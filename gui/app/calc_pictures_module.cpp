#include "calc_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace lumivia {

const CalcPictures* LoadCalcPictures(QString& problem)
{
    // Beside the program itself, whatever folder it is started from or through which link:
    // the application object that would know the program's folder is made by the module.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString path = QFileInfo(program).absolutePath() + QStringLiteral("/lumivia-calc-pictures.so");
    // Kept loaded until the program ends: the application it makes lives as long.
    if (!QFileInfo::exists(path)) {
        problem = QStringLiteral("the drawing module '") + QDir::toNativeSeparators(path) +
                  QStringLiteral("' is missing: charts and PDFs cannot be drawn without it");
        return nullptr;
    }
    static QLibrary library;
    library.setFileName(path);
    if (!library.load()) {
        problem = QStringLiteral("the drawing module '") + QDir::toNativeSeparators(path) +
                  QStringLiteral("' cannot be loaded: ") + library.errorString();
        return nullptr;
    }
    using Entry = const CalcPictures* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve("LumiviaCalcPictures"));
    if (!entry || !entry()) {
        problem = QStringLiteral("the drawing module '") + QDir::toNativeSeparators(path) +
                  QStringLiteral("' is not lumivia-calc's: it has no entry LumiviaCalcPictures");
        return nullptr;
    }
    return entry();
}

} // namespace lumivia
