#pragma once
// Building report lines the way the printed reports lay them out: items placed at fixed
// columns, and numbers written as list items.
#include <QString>
#include <QStringList>

namespace lumivia {

// A number as a list item: its shortest decimal form in single precision without a
// leading zero before the point, a blank before it (a minus sign when negative) and one
// after it (0.7 gives " .7 ", 12.0 gives " 12 ").
QString ListItem(double value);

class ReportLineBuilder {
public:
    // The next item starts in column n (from 1); when the line already reaches column n or
    // beyond, the item starts in column n of a new line.
    ReportLineBuilder& Tab(int column);
    ReportLineBuilder& Text(const QString& text);
    ReportLineBuilder& Item(double value);
    // Ends the current line.
    ReportLineBuilder& EndLine();
    // Every line written, the current one included when it holds anything.
    QStringList Lines() const;

private:
    QStringList done_;
    QString current_;
    bool open_ = false;
};

} // namespace lumivia
