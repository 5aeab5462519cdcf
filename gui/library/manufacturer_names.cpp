/*
 * Goes through the eight names in order and stops at the first clash, testing each against the two
 * reserved names and then the fields before it. Of two equal names the later field is thus the one
 * reported.
 */
#include "manufacturer_names.h"

namespace lumivia {

namespace {

// The range follows from the number: 3 gives 3001 to 3999.
QString Taken(const QString& name, int manufacturer)
{
    return QStringLiteral("Manufacturer name '%1' is already assigned to Code Nos. %2 to %3, each range needs a "
                          "name of its own.")
        .arg(name)
        .arg(manufacturer * 1000 + 1)
        .arg(manufacturer * 1000 + 999);
}

bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ManufacturerNameClash FindManufacturerNameClash(const QStringList& fields)
{
    QStringList names;
    for (int i = 0; i < 8; ++i) {
        const QString name = i < fields.size() ? fields[i].trimmed() : QString();
        if (!name.isEmpty()) {
            if (Same(name, QStringLiteral("Miscellaneous")))
                return {i, Taken(name, 9)};
            if (Same(name, QStringLiteral("Combined List")))
                return {i, QStringLiteral("Manufacturer name '%1' names the list of all luminaires, choose another "
                                          "name.")
                               .arg(name)};
            for (int j = 0; j < i; ++j)
                if (Same(name, names[j]))
                    return {i, Taken(name, j + 1)};
        }
        // Blanks are added too, so that names[j] stays the name of field j and j + 1 its
        // manufacturer number.
        names << name;
    }
    return {};
}

} // namespace lumivia
