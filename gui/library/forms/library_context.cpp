#include "forms/library_context.h"

#include "forms/form_style.h"

namespace lumivia {

void PlaceLibraryDialog(QDialog& dialog, const LibraryContext& context, int leftTwips, int topTwips, bool centre)
{
    ApplyFormColours(dialog, context.state->Shell);
    QWidget* main = context.MainWindow();
    if (!main)
        return;
    const QRect frame = main->frameGeometry();
    if (centre) {
        dialog.adjustSize();
        dialog.move(frame.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
        return;
    }
    dialog.move(frame.topLeft() + QPoint(context.Twips(leftTwips, false), context.Twips(topTwips, true)));
}

} // namespace lumivia
