#pragma once
// Every form dresses itself in the program's form colours when it loads.
#include "app_state.h"

#include <QWidget>

namespace lumivia {

inline QColor ResolveColour(const RgbColour& colour, const QPalette& palette)
{
    if (colour.SystemButtonText)
        return palette.color(QPalette::ButtonText);
    return QColor(colour.Red, colour.Green, colour.Blue);
}

inline void ApplyColours(QWidget& form, const RgbColour& back, const RgbColour& text)
{
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, ResolveColour(back, palette));
    palette.setColor(QPalette::WindowText, ResolveColour(text, palette));
    form.setPalette(palette);
    form.setAutoFillBackground(true);
}

inline void ApplyFormColours(QWidget& form, const ShellState& shell)
{
    ApplyColours(form, shell.FormBackColour, shell.FormTextColour);
}

} // namespace lumivia
