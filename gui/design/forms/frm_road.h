#pragma once
// File > EN 13201 Road...: a road lit to EN 13201 as a form, one field per key of the road
// file. Open Road... and Save Road As... read and write road files; Calculate shows the
// report of every spacing with its results chart, Largest Compliant Spacing the answer of
// the search on the 0.1 m grid, Luminance Map... the map of a calculated spacing's field.
// The form remembers its road in the application folder and opens with it.
#include "app_state.h"
#include "platform/desktop.h"
#include "road_form.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class FrmRoad;
}

namespace lumivia {

// The help section of the form and of its reports.
inline constexpr int kRoadHelpContext = 4080;

class FrmRoad : public QDialog {
    Q_OBJECT
public:
    FrmRoad(const Desktop& desktop, const ShellState& shell, QWidget* parent = nullptr);
    ~FrmRoad() override;

    RoadFieldTexts Fields() const;
    void ShowFields(const RoadFieldTexts& fields);
    QWidget* FieldWidget(RoadField field) const;

    // The road of the fields; the first field that cannot be used is named in a message and
    // gets the focus (nullopt).
    std::optional<engine::en13201::Road> CheckedRoad();

    void OpenRoad();
    void SaveRoadAs();
    void BrowseITable();
    void Calculate();
    void LargestCompliantSpacing();
    // The luminance map of the spacing chosen under the report's figures.
    void ShowLuminanceMap();

    // The spacings Calculate made that the map can show (M classes only).
    QStringList MapSpacings() const;

protected:
    void done(int result) override;

private:
    void ShowRun(const QStringList& report, const RoadInputs& inputs,
                 const std::vector<engine::en13201::SpacingFigures>& figures);
    void Problem(const QString& text);

    std::unique_ptr<Ui::FrmRoad> ui_;
    Desktop desktop_;
    QString appPath_;
    // The last run's inputs and figures, for the map.
    RoadInputs inputs_;
    std::vector<engine::en13201::SpacingFigures> figures_;
};

// Opens the form modally over `parent`.
void ShowRoadForm(const Desktop& desktop, const ShellState& shell, QWidget* parent);

} // namespace lumivia
