#pragma once
// The manufacturer names dialog's rule that every code range keeps a name of its own: the
// Add form and the library list find a range by its name.
#include <QString>
#include <QStringList>

namespace lumivia {

struct ManufacturerNameClash {
    int field = -1;   // 0-7: the field to select; -1 when every name is its own
    QString message;
};

// The first of the eight names (trimmed, letter case ignored) that equals an earlier
// field's name, "Miscellaneous" (codes 9001-9999) or "Combined List" (the list of all
// luminaires). Blank fields are not looked at here.
ManufacturerNameClash FindManufacturerNameClash(const QStringList& fields);

} // namespace lumivia
