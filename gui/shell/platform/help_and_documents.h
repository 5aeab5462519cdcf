#pragma once
// The help window and the document (PDF) view of the desktop layer.
#include <QString>

namespace lumivia {

// The help document marks each context number's section with this anchor name
// (id="ctx-82" for context 82).
inline QString HelpAnchorName(int contextNumber)
{
    return QStringLiteral("ctx-%1").arg(contextNumber);
}

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Opens the help document at the section of the context number (0: its start).
    virtual void ShowHelp(const QString& helpFilePath, int contextNumber) = 0;
    // Closes the help window, if it is open; the program's end closes it with the rest.
    virtual void CloseHelp() = 0;
};

class DocumentView {
public:
    virtual ~DocumentView() = default;
    // Shows a PDF document modally; false when it could not be opened.
    virtual bool ShowDocument(const QString& pdfPath) = 0;
};

} // namespace lumivia
