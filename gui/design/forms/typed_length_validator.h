#pragma once
// A field length limit that, like the classic text box, limits only what the user types:
// a longer text set by the program (a stored job name with its leading blank) is shown
// whole instead of being cut, and can only be shortened by editing.
#include <QValidator>

namespace lumivia {

class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) {}

    State validate(QString& input, int&) const override
    {
        return input.size() > maxLength_ ? Invalid : Acceptable;
    }

private:
    int maxLength_;
};

} // namespace lumivia
