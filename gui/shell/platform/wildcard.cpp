#include "platform/wildcard.h"

#include <QRegularExpression>

namespace lumivia {

namespace {

bool GlobMatch(const QString& pattern, const QString& name)
{
    QString expression;
    for (QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    return re.match(name).hasMatch();
}

// Qt's globs read "[" as the start of a set; a literal one is written as a set.
QString EscapeGlobBrackets(const QString& pattern)
{
    QString out;
    for (QChar c : pattern) {
        if (c == QLatin1Char('['))
            out += QStringLiteral("[[]");
        else if (c == QLatin1Char(']'))
            out += QStringLiteral("[]]");
        else
            out += c;
    }
    return out;
}

} // namespace

bool WildcardMatch(const QString& pattern, const QString& fileName)
{
    if (pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
        return true;
    if (pattern.endsWith(QLatin1Char('.')))
        return !fileName.contains(QLatin1Char('.')) && GlobMatch(pattern.chopped(1), fileName);
    if (pattern.endsWith(QLatin1String(".*")) && GlobMatch(pattern.chopped(2), fileName))
        return true;
    return GlobMatch(pattern, fileName);
}

bool WildcardMatchAny(const QString& patternList, const QString& fileName)
{
    const QStringList patterns = patternList.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& pattern : patterns)
        if (WildcardMatch(pattern.trimmed(), fileName))
            return true;
    return false;
}

QStringList WildcardToGlobs(const QString& pattern)
{
    const QString p = EscapeGlobBrackets(pattern.trimmed());
    if (p.isEmpty() || p == QLatin1String("*") || p == QLatin1String("*.*"))
        return {QStringLiteral("*")};
    if (p.endsWith(QLatin1String(".*"))) {
        const QString stem = p.chopped(2);
        // "X*" already holds every "X*.*" name.
        if (stem.endsWith(QLatin1Char('*')))
            return {stem};
        return {stem, p};
    }
    if (p.endsWith(QLatin1Char('.'))) {
        const QString stem = p.chopped(1);
        if (stem.contains(QLatin1Char('*')))
            return {stem};
        // No dot in the name: every "?" stands for a character other than a dot.
        QString glob = stem;
        glob.replace(QLatin1Char('?'), QStringLiteral("[!.]"));
        if (stem.contains(QLatin1Char('.')))
            return {};  // a name without extension cannot hold the pattern's dot
        return {glob};
    }
    return {p};
}

} // namespace lumivia
