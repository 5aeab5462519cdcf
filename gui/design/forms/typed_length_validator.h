#pragma once
// A field length limit that, like the classic text box, limits only what the user types:
// a longer text set by the program (a stored job name with its leading blank) is shown
// whole instead of being cut, and can only be shortened by editing. The blank a field
// shows before its value is no part of what was typed, so it does not count.
#include <QValidator>

namespace lumivia {

class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) {}

    State validate(QString& input, int&) const override
    {
        const qsizetype typed = input.startsWith(QLatin1Char(' ')) ? input.size() - 1 : input.size();
        return typed > maxLength_ ? Invalid : Acceptable;
    }

private:
    int maxLength_;
};

} // namespace lumivia
