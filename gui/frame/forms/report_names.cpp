/*
 * Chooses the names offered when a report or job is saved. A report's help context decides both
 * the wording and whether the job's name, the luminaire's title or neither goes in front; the job
 * file name always comes from the job and carries the suffix.
 */
#include "forms/report_names.h"

#include "curve_spacing.h"
#include "forms/frm_max_spacing.h"
#include "itable_report.h"
#include "job_file.h"
#include "places.h"
#include "rtable_display.h"

namespace lumivia {

QString ReportFileBase(const AppState& state, int helpContext)
{
    const QString job = state.Job.JobName;
    switch (helpContext) {
    case 97:    // spacing results
    case 82:    // the last calculation's results again
    case 3100:  // multi-file results
        return DefaultFileName(job, QStringLiteral("results"), QString());
    case kMaxSpacingHelpContext:
        return DefaultFileName(job, QStringLiteral("largest spacing"), QString());
    case 32:    // an engine report
        return DefaultFileName(job, QStringLiteral("engine report"), QString());
    // These two reports describe the luminaire and not the job, so the job name is left out.
    case kITableAnglesReport:
    case kITableFileReport:
        return DefaultFileName(LuminaireFileTitle(state.Luminaire.CurrentITable), QStringLiteral("I-table"), QString());
    case kRTableReportContext:
        return QStringLiteral("R-table");
    case kCurveReportContext:
        return DefaultFileName(job, QStringLiteral("curve spacing"), QString());
    // A context without a case of its own still gets a usable name.
    default:
        return QStringLiteral("report");
    }
}

QString JobFileName(const JobState& job)
{
    const QString name = DefaultFileName(job.JobName, QString(), QString());
    // The fallback is applied before the suffix, so an empty name gives "job" plus the suffix and
    // not a bare suffix.
    return (name.isEmpty() ? QStringLiteral("job") : name) + kJobFileSuffix;
}

} // namespace lumivia
