#pragma once
// File name wildcards by the Windows rules, on every platform, for every file search and
// every file dialog of the program: letter case is ignored, "?" is one character, "*" any
// run; "*.*" matches every name, with or without a dot; a pattern ending in ".*" also
// matches the name without extension ("VELOUT-*.*" lists "VELOUT-abccie- 30m-Normal"); a
// pattern ending in "." matches names without an extension only ("#????." matches
// "#1234", not "#1234.cie").
#include <QString>
#include <QStringList>

namespace lumivia {

bool WildcardMatch(const QString& pattern, const QString& fileName);

// True when the name matches one of the patterns of a filter's pattern list ("*.cie;*.dat").
bool WildcardMatchAny(const QString& patternList, const QString& fileName);

// The same set of names as the Qt file dialog's globs, which know no Windows rules: each
// glob lists exactly the names the pattern matches, except that a pattern ending in "."
// with a "*" in it cannot be said in globs and lists its names with extensions too.
QStringList WildcardToGlobs(const QString& pattern);

} // namespace lumivia
