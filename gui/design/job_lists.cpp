#include "job_lists.h"

namespace lumivia {

const QStringList& CategoryList()
{
    static const QStringList list{QStringLiteral(" V1"), QStringLiteral(" V2"), QStringLiteral(" V3"),
                                  QStringLiteral(" V4"), QStringLiteral(" V5")};
    return list;
}

const QStringList& ArrangementList()
{
    static const QStringList list{
        QStringLiteral(" 1  Single Carriageway - Single Sided (Left)"),
        QStringLiteral(" 2  Single Carriageway - Single Sided (Right)"),
        QStringLiteral(" 3  Single Carriageway - Staggered"),
        QStringLiteral(" 4  Single Carriageway - Opposite"),
        QStringLiteral(" 5  Dual Carriageway - Opposite"),
        QStringLiteral(" 6  Dual Carriageway - Central"),
        QStringLiteral(" 7  Dual Carriageway - Twin Staggered"),
        QStringLiteral(" 8  Dual Carriageway - Twin Opposite"),
        QStringLiteral(" 5s Dual Carriageway - Staggered")};
    return list;
}

int ListPosition(const QStringList& list, const QString& text)
{
    const QString wanted = text.toUpper();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].toUpper() == wanted)
            return i;
    return -1;
}

JobEnabling EnablingFor(int arrangement)
{
    if (arrangement < 1 || arrangement > kArrangementCount)
        return {};
    return {HasSecondRow(arrangement), IsDualCarriageway(arrangement)};
}

} // namespace lumivia
