#include "forms/library_context.h"

#include "forms/form_style.h"

#include <QEvent>
#include <QLineEdit>

namespace lumivia {

namespace {

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

FileDialogRequest ITableFileRequest(const QString& presetName)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Select Photometric I-Table File");
    request.kind = FileKind::ITables;
    request.filter = QStringLiteral("CIE Files (*.cie)|*.cie|Data Files (*.dat)|*.dat|All Files (*.*)|*.*");
    request.presetName = presetName;
    request.fileMustExist = true;
    request.keepCurrentDirectory = true;
    return request;
}

void SelectTextOnEntry(QWidget& owner, const QList<QLineEdit*>& fields)
{
    auto* filter = new SelectOnFocus(&owner);
    for (QLineEdit* field : fields)
        field->installEventFilter(filter);
}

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
