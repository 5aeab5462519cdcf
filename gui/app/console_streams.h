#pragma once
// Standard output and standard error of the command-line tools as Qt text streams.
#include <QTextStream>

#include <cstdio>

namespace lumivia {

inline QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

inline QTextStream& Err()
{
    static QTextStream err(stderr);
    return err;
}

} // namespace lumivia
