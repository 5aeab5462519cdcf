#include "forms/dialog_help.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace lumivia {

namespace {

constexpr int kContentsContext = 99;
constexpr int kMainWindowHelpContext = 4000;
constexpr int kJobFormsHelpContext = 4010;
constexpr int kLocalLimitsHelpContext = 4011;
constexpr int kLargestSpacingHelpContext = 3200;
constexpr int kMultiFileHelpContext = 3100;
constexpr int kLuminaireHelpContext = 4020;
constexpr int kOptionsHelpContext = 4030;
constexpr int kLibraryHelpContext = 4040;
constexpr int kImportHelpContext = 4050;
constexpr int kRTableHelpContext = 9999;
constexpr int kCurveHelpContext = 382;
constexpr int kPicturesHelpContext = 4060;
constexpr int kDocumentsHelpContext = 4070;
constexpr int kRoadHelpContext = 4080;

} // namespace

int DialogHelpContext(const QString& objectName)
{
    // Sections of the help file (anchors "ctx-<number>").
    static const std::pair<const char*, int> kContexts[] = {
        {"FrmLumivia", kMainWindowHelpContext},
        {"FrmWelcome", kContentsContext},
        {"FrmJobAust", kJobFormsHelpContext},
        {"FrmJobNZ", kJobFormsHelpContext},
        {"FrmLocalLimits", kLocalLimitsHelpContext},
        {"FrmMaxSpacing", kLargestSpacingHelpContext},
        {"FrmRoad", kRoadHelpContext},
        {"FrmMultiFiles", kMultiFileHelpContext},
        {"FrmLumDesc", kLuminaireHelpContext},
        {"FrmMaintFactor", kLuminaireHelpContext},
        {"FrmGetFile", kLuminaireHelpContext},
        {"FrmOptions", kOptionsHelpContext},
        {"FrmListLib", kLibraryHelpContext},
        {"FrmImport", kLibraryHelpContext},
        {"FrmInsertLum", kLibraryHelpContext},
        {"FrmManufact", kLibraryHelpContext},
        {"FrmImportPhotometry", kImportHelpContext},
        {"FrmDisplayRtable", kRTableHelpContext},
        {"FrmCurve", kCurveHelpContext},
        {"FrmPicture", kPicturesHelpContext},
        {"FrmDisplayPDF", kDocumentsHelpContext},
    };
    for (const auto& [name, context] : kContexts)
        if (objectName == QLatin1String(name))
            return context;
    return 0;
}

int HelpContextFor(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->isWindow())
            if (const int context = DialogHelpContext(w->objectName()); context > 0)
                return context;
    return kContentsContext;
}

DialogHelpFilter::DialogHelpFilter(const Desktop& desktop, const ShellState& shell, QObject* parent)
    : QObject(parent), desktop_(desktop), shell_(shell)
{
}

bool DialogHelpFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier || !desktop_.help)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key press reaches the filter once for every object it passes on its way up; the
    // focus widget's is the one to answer. The report viewer answers F1 itself.
    if (!widget || (widget != QApplication::focusWidget() && !widget->isWindow()))
        return QObject::eventFilter(watched, event);
    if (widget->window() && widget->window()->objectName() == QLatin1String("FrmViewer"))
        return QObject::eventFilter(watched, event);
    desktop_.help->ShowHelp(shell_.HelpFilePath, HelpContextFor(widget));
    return true;
}

} // namespace lumivia
