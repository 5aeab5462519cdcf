#pragma once
// A temporary application folder with the scripted desktop, and the fields of a job that
// passes every check, for the design calculation tests.
#include "app_state.h"
#include "job_fields.h"
#include "job_lists.h"
#include "platform/fake_desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lumivia::test {

struct TempApp {
    QTemporaryDir dir;
    FakeDesktop fake;
    AppState state;

    TempApp()
    {
        state.Shell.AppPath = dir.path() + QDir::separator();
        state.Shell.FileNames[4] = Path(QStringLiteral("Lumivia-Inputs.dat"));
        state.Shell.OutreachPath = Path(QStringLiteral("Lumivia-Outreach.dat"));
    }
    QString Path(const QString& name) const { return state.Shell.AppPath + name; }
    Desktop desktop() { return fake.desktop(); }
};

inline QString Arrangement(int number) { return ArrangementList().at(number - 1); }

// Two-way arrangement 4, 30 to 40 m by 5 over a 12 m carriageway.
inline JobFormFields ValidAustralianFields()
{
    JobFormFields f;
    f.JobName = QStringLiteral("Main Street");
    f.Category = QStringLiteral(" V3");
    f.RoadSurface = QStringLiteral(" CIE R3");
    f.Arrangement = Arrangement(4);
    f.MountingHeight = QStringLiteral("12");
    f.Spacing = QStringLiteral("30");
    f.Upto = QStringLiteral("40");
    f.Increment = QStringLiteral("5");
    f.CarriagewayWidth = QStringLiteral("12");
    f.Overhang1 = QStringLiteral("1");
    f.Overhang2 = QStringLiteral("1.5");
    f.TwoWay = true;
    return f;
}

// The same road as four 3.5 m lanes.
inline JobFormFields ValidNewZealandFields()
{
    JobFormFields f = ValidAustralianFields();
    f.RoadSurface.clear();
    f.CarriagewayWidth.clear();
    f.LaneWidth = QStringLiteral("3.5");
    f.Lanes = QStringLiteral("4");
    return f;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace lumivia::test
