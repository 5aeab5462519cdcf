#include "report_lines.h"

#include <cmath>
#include <cstdio>

namespace lumivia {

QString ListItem(double value)
{
    // Single precision shows at most seven significant digits.
    const float single = static_cast<float>(value);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(std::fabs(single)));
    QString text = QString::fromLatin1(buffer);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    const QString sign = single < 0.0f ? QStringLiteral("-") : QStringLiteral(" ");
    return sign + text + QLatin1Char(' ');
}

ReportLineBuilder& ReportLineBuilder::Tab(int column)
{
    const int position = static_cast<int>(current_.size()) + 1;
    if (position > column) {
        done_ << current_;
        current_.clear();
    }
    current_ = current_.leftJustified(column - 1, QLatin1Char(' '));
    open_ = true;
    return *this;
}

ReportLineBuilder& ReportLineBuilder::Text(const QString& text)
{
    current_ += text;
    open_ = true;
    return *this;
}

ReportLineBuilder& ReportLineBuilder::Item(double value)
{
    return Text(ListItem(value));
}

ReportLineBuilder& ReportLineBuilder::EndLine()
{
    done_ << current_;
    current_.clear();
    open_ = false;
    return *this;
}

QStringList ReportLineBuilder::Lines() const
{
    QStringList lines = done_;
    if (open_)
        lines << current_;
    return lines;
}

} // namespace lumivia
